/*
 * Charts a concordance's hits as horizontal bars, one bar set per language, one row per step range
 * or per file, with a grid of the search request's details above. Recount computes current_ from
 * the scope and step combos through CountDistribution. Draw builds a fresh chart from current_,
 * plus free text labels that PlaceValueLabels puts at the bar ends whenever the plot area changes.
 * FillScopes and BuildInfo fill the scope list and the info grid, and Refresh reruns all three in
 * that order. Save writes the report of current_ to a file, and PrintTo lays title, info lines,
 * footer and chart onto one page.
 */
#include "gui/results/distribution_window.h"

#include "gui/ui/file_dialogs.h"
#include "gui/ui/fonts.h"
#include "gui/ui/message_dialog.h"
#include "gui/ui/qt_page_printer.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/page_printer.h"
#include "platform/replacing_file.h"
#include "results/concordance.h"
#include "scan/load_plan.h"
#include "session/session.h"
#include "settings/languages.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tavrinel::gui {
namespace {

/// Information rows before the optional ones: the pattern and hits, then the request's four
/// settings; the optional rows follow two to a line.
constexpr std::size_t kPatternRows = 2;
// So row 0 is the pattern, row 1 the hits, rows 2 to 5 the settings and rows 6 onward the optional
// ones.
constexpr std::size_t kSettingRows = 4;
constexpr std::size_t kOptionalRowsPerLine = 2;
/// Share of a row's band that its bars fill.
constexpr double kBarWidth = 0.8;
/// Room of a chart beside its bars: title, axes and legend.
constexpr int kChartFrame = 160;

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

/// `labels` made distinct for the category axis, which drops repeated names: a repeat gets
/// zero-width spaces, which do not show.
QStringList DistinctCategories(const std::vector<std::string>& labels) {
    // Example: labels "a", "a", "a" become "a", "a" plus one zero-width space, and "a" plus two.
    QStringList categories;
    for (const std::string& label : labels) {
        QString category = Utf8(label);
        while (categories.contains(category))
            category += QChar(0x200B);
        categories << category;
    }
    return categories;
}

/// A round interval (1, 2 or 5 times a power of ten) that cuts 0 to `upper` into at most ten
/// parts.
double TickInterval(double upper) {
    // Example: for upper 125, steps 1, 2, 5, 10 all give more than ten parts, and 20 gives 6.25,
    // so the interval is 20. Any upper of 10 or less gives 1. Draw always passes at least 1, so
    // the loop ends.
    for (double power = 1;; power *= 10)
        for (double step : {1.0, 2.0, 5.0})
            if (upper / (step * power) <= 10)
                return step * power;
}

} // namespace

QColor LanguageBarColor(int language) {
    static const std::array<QColor, 4> colors = {QColor(64, 128, 128), QColor(Qt::red),
                                                 QColor(Qt::green), QColor(Qt::yellow)};
    // Cycles with period four: language 5 gets index 1, red.
    return colors[static_cast<std::size_t>(language) % colors.size()];
}

DistributionWindow::DistributionWindow(Session& session, const Concordance& result,
                                       const SearchRec& request, QPrinter* printer, QWidget* parent)
    : QWidget(parent), session_(session), result_(result), request_(request), printer_(printer),
      scope_(new QComboBox), step_(new QComboBox), percent_(new QCheckBox("Per&cent")),
      labels_(new QCheckBox("&Labels")), print_(new QPushButton("&Print")),
      save_(new QPushButton("&Save")), info_(new QGridLayout), chartView_(new QChartView) {
    // The window deletes itself when closed, so callers must not keep it on the stack or delete
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kDistributionTitle);
    for (int step : kDistribSteps)
        step_->addItem(QString("%1%").arg(step));
    step_->setCurrentIndex(kDefaultStepIndex);
    percent_->setChecked(true);
    labels_->setChecked(true);
    chartView_->setRenderHint(QPainter::Antialiasing);

    auto* controls = new QHBoxLayout;
    auto* scopeLabel = new QLabel("Scope:");
    auto* stepLabel = new QLabel("Ste&p:");
    stepLabel->setBuddy(step_);
    scope_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (QWidget* w :
         std::initializer_list<QWidget*>{scopeLabel, scope_, stepLabel, step_, percent_, labels_})
        controls->addWidget(w);
    controls->addStretch(1);
    controls->addWidget(print_);
    controls->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(info_);
    // A chart of many bars grows taller than the window and scrolls, so that every bar keeps
    // room for its labels.
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(chartView_);
    layout->addWidget(scroller, 1);

    // Set before FillScopes, which selects its combo entry from current_.Scope.
    current_.Scope = DefaultDistribScope(session_);
    FillScopes();
    BuildInfo();
    // FillScopes' clear and adds emit index changes on a half-built list; filling_ makes this
    // handler skip them. step_ is never refilled, so it connects directly.
    connect(scope_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            Recount();
    });
    connect(step_, &QComboBox::currentIndexChanged, this, &DistributionWindow::Recount);
    connect(percent_, &QCheckBox::toggled, this, &DistributionWindow::Draw);
    connect(labels_, &QCheckBox::toggled, this, &DistributionWindow::Draw);
    connect(save_, &QPushButton::clicked, this, &DistributionWindow::Save);
    connect(print_, &QPushButton::clicked, this, &DistributionWindow::Print);
    resize(900, 680);
    // The first count also draws the first chart.
    Recount();
}

DistributionWindow::~DistributionWindow() = default;

QChart* DistributionWindow::Chart() const {
    return chartView_->chart();
}

void DistributionWindow::FillScopes() {
    // The rollback restores filling_ when FillScopes returns.
    QScopedValueRollback guard(filling_, true);
    scope_->clear();
    scope_->addItems({"All", "Files distribution"});
    // Files come from language 0 only; with no languages the list holds just the two fixed
    // entries.
    for (int file = 0; session_.LanguagesCount > 0 && file < session_.Language(0).FileCount();
         ++file)
        scope_->addItem(Utf8(FileDisplayName(session_.Language(0).Files[file].Entry.Name, false)));
    // Combo index is scope + 2: the two fixed entries map to scopes -2 and -1, and file k to scope
    // k. Recount undoes this by subtracting 2.
    scope_->setCurrentIndex(ValidDistribScope(session_, current_.Scope) + 2);
}

void DistributionWindow::Refresh() {
    FillScopes();
    BuildInfo();
    Recount();
}

std::vector<std::vector<std::pair<QString, QString>>> DistributionWindow::InfoLines() const {
    const std::vector<DetailRow> rows =
        DistributionInfo(request_, result_.Count(), session_.CommonConfig.SentenceMode);
    const CodePage& page =
        LanguageCodePageTable(session_.Language(result_.MainLanguage()).Language);
    std::vector<std::vector<std::pair<QString, QString>>> lines(2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The pattern and the optional rows hold the request's bytes in the searched
        // language's code page.
        const bool corpusText = i == 0 || i >= kPatternRows + kSettingRows;
        const QString value = Utf8(corpusText ? page.ToUtf8(rows[i].second) : rows[i].second);
        std::size_t line = i < kPatternRows ? 0 : 1;
        if (i >= kPatternRows + kSettingRows)
            line = 2 + (i - kPatternRows - kSettingRows) / kOptionalRowsPerLine;
        if (line >= lines.size())
            lines.resize(line + 1);
        lines[line].emplace_back(Utf8(rows[i].first), value);
    }
    return lines;
}

void DistributionWindow::BuildInfo() {
    // Empties the grid, deleting each label widget with its layout item, before refilling.
    while (QLayoutItem* item = info_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QFont patternFont =
        ToQFont(session_.Language(result_.MainLanguage()).Fonts[Index(FontSlot::System)]);
    patternFont.setBold(true);
    const auto lines = InfoLines();
    for (std::size_t line = 0; line < lines.size(); ++line)
        for (std::size_t i = 0; i < lines[line].size(); ++i) {
            auto* name = new QLabel(lines[line][i].first);
            auto* value = new QLabel(lines[line][i].second);
            // The pattern is the user's text: never read as markup.
            value->setTextFormat(Qt::PlainText);
            if (line == 0 && i == 0)
                value->setFont(patternFont);
            const int row = static_cast<int>(line);
            // Item i of a line takes columns 2i (name) and 2i+1 (value).
            info_->addWidget(name, row, static_cast<int>(2 * i));
            info_->addWidget(value, row, static_cast<int>(2 * i + 1));
        }
    // The stretch on the column past the last keeps the pairs packed to the left.
    info_->setColumnStretch(info_->columnCount(), 1);
}

void DistributionWindow::Recount() {
    current_.Scope = scope_->currentIndex() - 2;
    const bool files = current_.Scope == kFilesDistribution;
    // Step and percent have no meaning for the files distribution, so they are disabled there.
    step_->setEnabled(!files);
    percent_->setEnabled(!files);
    try {
        current_ = CountDistribution(result_, current_.Scope, step_->currentIndex());
    } catch (const Error& e) {
        // On failure an empty distribution keeps the scope and step, and the chart is cleared
        // before the message appears.
        current_ = Distribution{current_.Scope, step_->currentIndex(), {}, {}, {}, {}};
        Draw();
        ShowMessage(this, MessageKind::Error, Utf8(e.what()));
        return;
    }
    Draw();
}

void DistributionWindow::Draw() {
    // A new chart on every call; the old one is deleted only after the view holds the new one.
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* series = new QHorizontalBarSeries;
    const std::size_t rows = RowCount(current_);
    std::int32_t most = 0;
    // One list per language and one label per bar. The labels are children of the chart, so the
    // previous ones died with the old chart and their pointers are dropped here.
    valueLabels_.assign(current_.Bars.size(), {});
    for (std::size_t language = 0; language < current_.Bars.size(); ++language) {
        auto* set = new QBarSet(Utf8(current_.LanguageNames[language]));
        set->setColor(LanguageBarColor(static_cast<int>(language)));
        const DistribList& bars = current_.Bars[language];
        // The category axis runs upwards: the last row first, so that the first is on top.
        for (std::size_t row = rows; row-- > 0;)
            set->append(row < bars.size() ? bars[row].Hits : 0);
        for (std::size_t row = 0; row < bars.size(); ++row) {
            most = std::max(most, bars[row].Hits);
            auto* label = new QGraphicsSimpleTextItem(
                Utf8(BarValueLabel(bars[row].Hits, current_.Totals[language])), chart);
            label->setVisible(labels_->isChecked());
            valueLabels_[language].push_back(label);
        }
        series->append(set);
    }
    series->setBarWidth(kBarWidth);
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    QStringList names = DistinctCategories(BarLabels(current_, percent_->isChecked()));
    // Reversed to match the reversed bar values.
    std::reverse(names.begin(), names.end());
    categories->append(names);
    categories->setTitleText(current_.IsFiles()      ? "Files"
                             : percent_->isChecked() ? "Percent"
                                                     : "Lines");
    auto* hits = new QValueAxis;
    hits->setTitleText("Hits");
    hits->setLabelFormat("%d");
    // Whole numbers of hits at a round interval, and room on the right for the longest bar's
    // label.
    const double upper = std::max(1.0, std::ceil(most * 1.25));
    hits->setTickType(QValueAxis::TicksDynamic);
    hits->setTickAnchor(0);
    hits->setTickInterval(TickInterval(upper));
    hits->setRange(0, upper);
    chart->addAxis(categories, Qt::AlignLeft);
    chart->addAxis(hits, Qt::AlignBottom);
    series->attachAxis(categories);
    series->attachAxis(hits);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Keeps the labels at the bar ends after every resize or relayout of the plot.
    connect(chart, &QChart::plotAreaChanged, this, &DistributionWindow::PlaceValueLabels);
    QChart* old = chartView_->chart();
    chartView_->setChart(chart);
    delete old;
    // The minimum height can exceed the window, which is what makes the scroll area scroll.
    chartView_->setMinimumHeight(ChartHeight());
    PlaceValueLabels();
}

void DistributionWindow::PlaceValueLabels() {
    QChart* chart = Chart();
    const auto list = chart->series();
    // Nothing to place until a chart with a series is set.
    if (list.isEmpty())
        return;
    auto* series = static_cast<QHorizontalBarSeries*>(list.front());
    const double width = series->barWidth();
    const auto languages = static_cast<double>(valueLabels_.size());
    const auto rows = static_cast<double>(RowCount(current_));
    for (std::size_t language = 0; language < valueLabels_.size(); ++language)
        for (std::size_t row = 0; row < valueLabels_[language].size(); ++row) {
            // The middle of this language's bar within its row's band.
            const double band = rows - 1 - static_cast<double>(row);
            // In category units, row r sits at band rows-1-r, because the axis is reversed.
            // Example: two languages and width 0.8 put language 0 at band - 0.2 and language 1 at
            // band + 0.2.
            const double y =
                band - width / 2 + width * (static_cast<double>(language) + 0.5) / languages;
            const double hits = current_.Bars[language][row].Hits;
            const QPointF end = chart->mapToPosition(QPointF(hits, y), series);
            QGraphicsSimpleTextItem* label = valueLabels_[language][row];
            // Three pixels past the bar's end, centred vertically on it.
            label->setPos(end.x() + 3, end.y() - label->boundingRect().height() / 2);
        }
}

QStringList DistributionWindow::ValueLabels() const {
    QStringList texts;
    // Texts of visible labels only, in language order, then row order.
    for (const auto& labels : valueLabels_)
        for (const QGraphicsSimpleTextItem* label : labels)
            if (label->isVisible())
                texts << label->text();
    return texts;
}

// ---- Saving and printing ------------------------------------------------------------------

void DistributionWindow::Save() {
    QFileDialog files(this, kDistributionSaveTitle,
                      QString::fromStdString(session_.ConcordancePath));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setNameFilters(NameFilters(kDistributionSaveFilter));
    files.setDefaultSuffix("txt");
    // Cancelling, or a dialog that returns no file, saves nothing.
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return;
    SaveTo(files.selectedFiles().first().toStdString());
}

void DistributionWindow::SaveTo(const std::string& path) {
    try {
        // Commit is reached only if Write did not throw; any Error is reported instead.
        ReplacingFile file(path);
        file.Write(DistributionReport(current_));
        file.Commit();
    } catch (const Error& e) {
        ShowMessage(this, MessageKind::Error, Utf8(e.what()));
    }
}

void DistributionWindow::Print() {
    if (!printer_) {
        // With no printer given, a PDF printer is created once and kept in ownPrinter_ for later
        // prints.
        ownPrinter_ = std::make_unique<QPrinter>();
        ownPrinter_->setOutputFormat(QPrinter::PdfFormat);
        printer_ = ownPrinter_.get();
    }
    if (ReadyToPrint(*printer_, this, session_.ConcordancePath))
        PrintTo(*printer_);
}

int DistributionWindow::ChartHeight() const {
    // Each row as high as its languages' value labels one above the other, at least as high
    // as its name.
    const int text = QFontMetrics(Chart()->font()).height();
    const auto languages = static_cast<double>(std::max<std::size_t>(1, current_.Bars.size()));
    // Example: a 16-pixel font and two languages give ceil(2 × 16 / 0.8) = 40 per row, so ten rows
    // need 400 + 160 = 560.
    const int band = std::max(text, static_cast<int>(std::ceil(languages * text / kBarWidth)));
    return static_cast<int>(RowCount(current_)) * band + kChartFrame;
}

QString DistributionWindow::ScopeText() const {
    return current_.Scope == kEntireCorpus ? QString(kEntireCorpusText) : scope_->currentText();
}

void DistributionWindow::PrintTo(QPrinter& printer) {
    // Step index 0 prints portrait and the others landscape. The previous orientation is restored
    // on both exit paths.
    const QPageLayout::Orientation saved = printer.pageLayout().orientation();
    printer.setPageOrientation(step_->currentIndex() == 0 ? QPageLayout::Portrait
                                                          : QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) {
        printer.setPageOrientation(saved);
        ShowMessage(this, MessageKind::Error, "The printer could not start the document.");
        return;
    }
    const QRect page = painter.viewport();
    // Margins of one twentieth of the page on each side.
    const int left = page.width() / 20, right = page.width() - left;
    const int top = page.height() / 20, bottom = page.height() - top;
    QFont title("Arial", 12);
    title.setBold(true);
    painter.setFont(title);
    const int titleHeight = QFontMetrics(title, &printer).height();
    painter.drawText(QRect(left, top, right - left, titleHeight), Qt::AlignHCenter,
                     kDistributionTitle);
    int y = top + titleHeight * 3 / 2;

    // Each row left to right in its items' fonts, a "W" apart, as high as its tallest item.
    QFont patternFont =
        ToQFont(session_.Language(result_.MainLanguage()).Fonts[Index(FontSlot::System)]);
    patternFont.setBold(true);
    auto lines = InfoLines();
    lines.insert(lines.begin(), {{"Scope:", ScopeText()}});
    for (std::size_t line = 0; line < lines.size(); ++line) {
        std::vector<std::pair<QString, QFont>> items;
        for (std::size_t i = 0; i < lines[line].size(); ++i) {
            items.emplace_back(lines[line][i].first, font());
            items.emplace_back(lines[line][i].second, line == 1 && i == 0 ? patternFont : font());
        }
        int x = left, height = 0;
        for (const auto& [text, itemFont] : items) {
            const QFontMetrics metrics(itemFont, &printer);
            painter.setFont(itemFont);
            painter.drawText(QPoint(x, y + metrics.ascent()), text);
            // Each item is followed by one "W" width of space.
            x += metrics.horizontalAdvance(text) + metrics.horizontalAdvance('W');
            height = std::max(height, metrics.height());
        }
        y += height;
    }

    QFont footerFont = font();
    footerFont.setItalic(true);
    const QFontMetrics footerMetrics(footerFont, &printer);
    const QDateTime now = QDateTime::currentDateTime();
    const QString footer = Utf8(PrintFooter(
        kProductName, QLocale().toString(now.date(), QLocale::ShortFormat).toStdString(),
        QLocale().toString(now.time(), QLocale::ShortFormat).toStdString()));
    painter.setFont(footerFont);
    // The footer's baseline sits its descent above the bottom margin, so the text stays inside it.
    painter.drawText(QPoint(left, bottom - footerMetrics.descent()), footer);

    // Half a title line of gap below the info lines and another half above the footer.
    const QRectF chartArea(left, y + titleHeight / 2, right - left,
                           bottom - footerMetrics.height() - y - titleHeight);
    // The chart laid out anew at the page's size in screen pixels, so that nothing is cut
    // short for want of room, then put back as the window shows it.
    QChart* chart = Chart();
    const QRectF shown = chart->geometry();
    // Page pixels are turned into 96-dpi screen pixels: 8000 pixels at 1200 dpi become 640.
    QSizeF size = chartArea.size() * 96.0 / printer.resolution();
    // A chart taller than the page is laid out taller and printed smaller.
    size *= std::max(1.0, ChartHeight() / size.height());
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    // Lays out the chart at the new geometry before it is rendered.
    if (chart->layout())
        chart->layout()->activate();
    chart->scene()->render(&painter, chartArea, QRectF(QPointF(0, 0), size));
    // Puts back the geometry the window shows.
    chart->setGeometry(shown);
    painter.end();
    printer.setPageOrientation(saved);
}

} // namespace tavrinel::gui
