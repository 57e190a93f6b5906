#pragma once
/// \file
/// The hits distribution of a result window: how the hits of every language spread over the
/// corpus files or over slices of the lines, as horizontal bar charts with a text report and a
/// printout. The result window keeps at most one, refreshes it when its hits change and
/// closes it before its lists go.

#include "results/distribution.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPrinter;
class QPushButton;

class QChart;
class QChartView;
class QGraphicsSimpleTextItem;

namespace tavrinel {
class Concordance;
class Session;
struct SearchRec;
namespace gui {

/// The colours of the languages' bars, in language order.
QColor LanguageBarColor(int language);

class DistributionWindow : public QWidget {
    Q_OBJECT
public:
    /// Shows the distribution of `result`, searched with `request`. It reads both without
    /// owning them: whoever frees them closes this window first. Prints on `printer`, or on a
    /// PDF file of its own when that is null.
    DistributionWindow(Session& session, const Concordance& result, const SearchRec& request,
                       QPrinter* printer, QWidget* parent = nullptr);
    ~DistributionWindow() override;

    /// The hits changed: a scope past language 1's files becomes "All", the scope list is
    /// rebuilt and everything counted again.
    void Refresh();

    /// "&Save": the file dialog, then the report.
    void Save();
    /// Writes the report to `path`; a failure shows its message and keeps an older file.
    void SaveTo(const std::string& path);
    /// "&Print": a PDF file name when the printer writes PDF, then the printout.
    void Print();
    /// Prints on `printer`: title, information rows, chart and footer.
    void PrintTo(QPrinter& printer);

    QComboBox* ScopeBox() const { return scope_; }
    QComboBox* StepBox() const { return step_; }
    QCheckBox* PercentBox() const { return percent_; }
    QCheckBox* LabelsBox() const { return labels_; }
    QChart* Chart() const;
    QChartView* ChartView() const { return chartView_; }
    /// What is shown now.
    const Distribution& Current() const { return current_; }
    /// The value labels drawn on the bars, language by language, first row first.
    QStringList ValueLabels() const;

private:
    void BuildInfo();
    void FillScopes();
    /// Counts every language again and draws the chart.
    void Recount();
    void Draw();
    /// Places the value labels at the ends of their bars.
    void PlaceValueLabels();
    /// The information rows as shown: (label, value) pairs grouped into lines.
    std::vector<std::vector<std::pair<QString, QString>>> InfoLines() const;
    QString ScopeText() const;
    /// The height the chart needs for every bar and its labels.
    int ChartHeight() const;

    Session& session_;
    const Concordance& result_;
    const SearchRec& request_;
    QPrinter* printer_;
    std::unique_ptr<QPrinter> ownPrinter_;
    Distribution current_;
    /// The scope list is being rebuilt: its changes count nothing.
    bool filling_ = false;

    QComboBox* scope_;
    QComboBox* step_;
    QCheckBox* percent_;
    QCheckBox* labels_;
    QPushButton* print_;
    QPushButton* save_;
    QGridLayout* info_;
    QChartView* chartView_;
    /// Per language, the value label of each row; drawn by the window, since the chart's own
    /// bar labels cannot show the share.
    std::vector<std::vector<QGraphicsSimpleTextItem*>> valueLabels_;
};

} // namespace gui
} // namespace tavrinel
