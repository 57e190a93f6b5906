#pragma once
/// \file
/// The About box: product name, version, build time and two spinning cubes.

#include <QDialog>
#include <QWidget>

class QTimer;

namespace tavrinel {
class Session;
namespace gui {

/// A wire-frame cube that spins while its size swells and shrinks between 20 and 65 pixels;
/// a click starts or stops it.
class SpinningCube : public QWidget {
    Q_OBJECT
public:
    explicit SpinningCube(double phase, QWidget* parent = nullptr);
    bool Spinning() const;
    int CubeSize() const { return size_; }
    /// Advances the animation by one frame.
    void Step();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTimer* timer_;
    double angle_;
    double pulse_;
    int size_ = 20;
};

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const Session& session, QWidget* parent = nullptr);
};

} // namespace gui
} // namespace tavrinel
