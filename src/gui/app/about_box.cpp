/*
 * Builds the About dialog: a bold product title, the session's version text with the build date
 * and time, and two animated wire-frame cubes. Each SpinningCube owns a 40 ms timer whose ticks
 * call Step, which advances the turn angle and the size pulse and then asks for a repaint.
 * paintEvent projects the eight corners through Project and draws the twelve edges. The two cubes
 * start at different phases, so they turn and swell out of step.
 */
#include "gui/app/about_box.h"

#include "session/session.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace tavrinel::gui {
namespace {

// The cube's edge length in pixels swings between these two bounds; Step maps sin(pulse) from
// -1..1 onto 20..65.
constexpr int kMinCube = 20;
constexpr int kMaxCube = 65;

struct Point3 {
    double X, Y, Z;
};

// Corners 0-3 form the face at z = -1 and corners 4-7 the face at z = 1, each listed in order
// around its face.
constexpr std::array<Point3, 8> kCorners = {{{-1, -1, -1},
                                             {1, -1, -1},
                                             {1, 1, -1},
                                             {-1, 1, -1},
                                             {-1, -1, 1},
                                             {1, -1, 1},
                                             {1, 1, 1},
                                             {-1, 1, 1}}};
// The first four pairs trace the back face, the next four the front face, and the last four join
// matching corners of the two faces.
constexpr std::array<std::pair<int, int>, 12> kEdges = {{{0, 1},
                                                         {1, 2},
                                                         {2, 3},
                                                         {3, 0},
                                                         {4, 5},
                                                         {5, 6},
                                                         {6, 7},
                                                         {7, 4},
                                                         {0, 4},
                                                         {1, 5},
                                                         {2, 6},
                                                         {3, 7}}};

/// The corner seen from the front after turning the cube; `half` is half its edge length.
QPointF Project(const Point3& p, double angle, double half) {
    // Turns the point about the vertical axis by `angle`, then tilts it about the horizontal axis
    // by 0.7 × angle, so the two turns never line up again. Z is then dropped, and x and y are
    // scaled from the unit cube to pixels.
    double ca = std::cos(angle), sa = std::sin(angle);
    double cb = std::cos(angle * 0.7), sb = std::sin(angle * 0.7);
    double x = p.X * ca - p.Z * sa;
    double z = p.X * sa + p.Z * ca;
    double y = p.Y * cb - z * sb;
    return {x * half, y * half};
}

} // namespace

SpinningCube::SpinningCube(double phase, QWidget* parent)
    : QWidget(parent), timer_(new QTimer(this)), angle_(phase), pulse_(phase) {
    // A turning cube reaches sqrt(3) times half its edge from its centre.
    const int side = static_cast<int>(std::ceil(kMaxCube * std::sqrt(3.0))) + 4;
    // For kMaxCube = 65, 65 × √3 ≈ 112.6, so ceil gives 113 and the margin makes 117. The widest
    // turned cube therefore fits the fixed square at any angle.
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setToolTip("Click to start or stop");
    connect(timer_, &QTimer::timeout, this, &SpinningCube::Step);
    timer_->start(40);
    // One step before the first paint sets size_ from the phase, so the two cubes differ from the
    // start. For phase 1.6, sin(1.65) ≈ 0.997, which gives size 65.
    Step();
}

bool SpinningCube::Spinning() const {
    return timer_->isActive();
}

void SpinningCube::Step() {
    // Each 40 ms tick adds 0.07 rad to the turn and 0.05 rad to the pulse. One full
    // swell-and-shrink therefore takes about 126 ticks, roughly 5 s.
    angle_ += 0.07;
    pulse_ += 0.05;
    // For pulse 0: 45 × 0.5 = 22.5, lround gives 23, so size_ = 43, the midpoint of the range.
    size_ = kMinCube +
            static_cast<int>(std::lround((kMaxCube - kMinCube) * (0.5 + 0.5 * std::sin(pulse_))));
    update();
}

void SpinningCube::mousePressEvent(QMouseEvent*) {
    // Stopping the timer freezes both the turn and the size. Restarting it uses the same 40 ms
    // period as the constructor.
    if (timer_->isActive())
        timer_->stop();
    else
        timer_->start(40);
}

void SpinningCube::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With the origin at the centre of the widget, Project's coordinates, which are centred on
    // zero, land in the middle.
    p.translate(width() / 2.0, height() / 2.0);
    p.setPen(QPen(QColor(0, 0, 128), 1.5));
    for (auto [a, b] : kEdges)
        p.drawLine(Project(kCorners[a], angle_, size_ / 2.0),
                   Project(kCorners[b], angle_, size_ / 2.0));
}

AboutBox::AboutBox(const Session& session, QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Tavrinel");
    auto* title = new QLabel(QString("<b>%1 - BETA</b>").arg(kProductName));
    auto* text = new QLabel(QString::fromStdString(session.VersionText) + "\n" +
                            QString("Built %1 %2").arg(__DATE__, __TIME__) + "\n\n" +
                            "A concordancer for parallel corpora.");
    text->setTextFormat(Qt::PlainText);
    auto* cubes = new QHBoxLayout;
    cubes->addWidget(new SpinningCube(0.0));
    cubes->addStretch();
    cubes->addWidget(new SpinningCube(1.6));
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title, 0, Qt::AlignCenter);
    layout->addLayout(cubes);
    layout->addWidget(text, 0, Qt::AlignCenter);
    layout->addWidget(ok);
}

} // namespace tavrinel::gui
