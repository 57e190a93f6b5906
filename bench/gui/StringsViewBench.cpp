// Screen rendering of the text-lines view with a result of 100,000 hits in two languages: the
// searched language as centred key-word-in-context lines with coloured runs and line-number
// labels, the aligned language as wrapped segments with a highlighted translation.
//
//   StringsViewBench            runs the benchmarks (QT_QPA_PLATFORM=offscreen for no display)
//   StringsViewBench --show     opens the two views as measured, to look at them

#include "gui/ui/strings_view.h"

#include "platform/code_page.h"

#include <QApplication>
#include <QPainter>
#include <QSplitter>
#include <QTest>

#include <array>
#include <string>

using namespace tavrinel;
using namespace tavrinel::gui;

namespace {

// Every Lines source reports this many items, so each view scrolls over 100,000 lines although
// only the lines it asks for are ever built.
constexpr int kHits = 100000;
constexpr int kLinesPerView = 50;

constexpr std::array<const char*, 12> kEnglish = {"the",      "old",    "house", "stood",
                                                  "near",     "a",      "river", "where",
                                                  "children", "played", "every", "summer"};
// The bytes above 0x7F are single Latin characters, read through code page 1252, which
// TextCodePage returns.
constexpr std::array<const char*, 12> kFrench = {"la",       "vieille", "maison",  "se",
                                                 "trouvait", "pr\xe8s", "d'une",   "rivi\xe8re",
                                                 "o\xf9",    "les",     "enfants", "jouaient"};

/// `count` words of a pool, chosen from the line number so every line differs.
std::string Words(const std::array<const char*, 12>& pool, int line, int count, int salt) {
    std::string text;
    // The same line and salt always give the same words, so a line built again on a later Get
    // matches the first build; the two salts of one line give different words before and after the
    // key word.
    unsigned state = static_cast<unsigned>(line) * 2654435761u + static_cast<unsigned>(salt);
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        // Bits from 16 upward of the state pick one of the 12 words; each word keeps a trailing
        // blank.
        text += pool[(state >> 16) % pool.size()];
        text += ' ';
    }
    return text;
}

/// Lines rendered on demand, as a result list does.
class Lines : public StringList {
public:
    explicit Lines(std::function<std::string(int)> make) : make_(std::move(make)) {}
    int Count() const override { return kHits; }
    std::string Get(int index) const override {
        // Gets counts every read and is mutable because Get is const; scrollToTheEnd uses it to
        // learn how many lines a scroll built.
        ++Gets;
        return make_(index);
    }
    const CodePage& TextCodePage() const override { return *CodePage::Get(1252); }
    mutable long Gets = 0;

private:
    std::function<std::string(int)> make_;
};

const std::string kKeyWord = "house";
const std::string kTranslation = "maison";

std::string KeyWordLine(int i) {
    return "... " + Words(kEnglish, i, 5 + i % 4, 1) + kKeyWord + " " + Words(kEnglish, i, 6, 2) +
           "...";
}

std::string SegmentLine(int i) {
    // Every fifth line ends with 30 words instead of 6, so the wrapping bottom view has some items
    // several rows tall.
    return Words(kFrench, i, 4 + i % 7, 3) + kTranslation + " " +
           Words(kFrench, i, i % 5 == 0 ? 30 : 6, 4);
}

FormatInfo RunOver(const std::string& text, const std::string& word, std::uint32_t color,
                   bool anchor) {
    FormatInfo run;
    // Start is one-based: the zero-based offset from find plus one, so a word at the very start of
    // the text gets 1. It covers the first occurrence, which may be a pool word before the
    // inserted one.
    run.Start = static_cast<int>(text.find(word)) + 1;
    run.Length = static_cast<int>(word.size());
    // Only the searched view's run is an anchor and a hit; the aligned view's run is just a
    // coloured word.
    run.Anchor = anchor;
    run.Hit = anchor;
    run.Font.Color = color;
    run.Font.Style = FontStyle::Bold;
    return run;
}

/// The two views of a result window over the two languages.
struct ResultViews {
    Lines Searched{KeyWordLine};
    Lines Aligned{SegmentLine};
    QSplitter Window{Qt::Vertical};
    StringsView* Top = new StringsView;
    StringsView* Bottom = new StringsView;

    ResultViews() {
        Top->SetAlignment(Alignment::Center);
        Top->SetFormatItem([](int i, std::string& text, FormatArray& format, LabelInfo& label) {
            format.push_back(RunOver(text, kKeyWord, kColorRed, true));
            // The offset just past the key word and its blank; since Words leaves a blank after
            // every word, the following find always meets the end of the next word.
            const std::size_t after = text.find(kKeyWord) + kKeyWord.size() + 1;
            const std::size_t end = text.find(' ', after);
            FormatInfo collocate;
            collocate.Start = static_cast<int>(after) + 1;
            collocate.Length = static_cast<int>(end - after);
            collocate.Font.Color = 0x008000; // green
            format.push_back(collocate);
            // The one-based item number with three trailing blanks, right-aligned within the label
            // width set below.
            label.Text = std::to_string(i + 1) + "   ";
            label.Alignment = Alignment::Right;
            label.Font.Color = kColorBlue;
        });
        Bottom->SetWordWrap(true);
        Bottom->SetFormatItem([](int, std::string& text, FormatArray& format, LabelInfo&) {
            format.push_back(RunOver(text, kTranslation, kColorNavy, false));
        });
        for (StringsView* view : {Top, Bottom}) {
            view->SetMultiSelect(true);
            view->SetExtendedSelect(true);
            Window.addWidget(view);
        }
        const int frame = 2 * Top->frameWidth();
        // Two views of 50 rows each, with both frame edges, plus the splitter handle between them.
        Window.resize(900, 2 * (kLinesPerView * Top->ItemHeight() + frame) + Window.handleWidth());
        Window.show();
        Top->SetSource(&Searched);
        Bottom->SetSource(&Aligned);
        // Room for about 8 average characters, enough for a six-digit number and its trailing
        // blanks.
        Top->SetLabelWidth(8 * Top->AverageCharWidth());
        Top->ShowLabels(true);
    }

    /// Lays out and paints both views once.
    void Render(QImage& image) {
        for (StringsView* view : {Top, Bottom}) {
            view->Refresh();
            view->viewport()->render(&image);
        }
    }
};

} // namespace

class StringsViewBench : public QObject {
    Q_OBJECT

private slots:
    void renderOneScreen() {
        ResultViews views;
        QImage image(views.Top->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        QBENCHMARK {
            views.Render(image);
        }
    }

    void scrollToTheEnd() {
        ResultViews views;
        QImage image(views.Top->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        long lines = 0;
        QBENCHMARK {
            views.Top->SetItemIndex(0);
            views.Searched.Gets = 0;
            QTest::keyClick(views.Top, Qt::Key_End);
            views.Top->viewport()->render(&image);
            lines = views.Searched.Gets;
        }
        // After the End key, the last line on screen must be the final item, index 99,999.
        QVERIFY(views.Top->Screen().back().Index == kHits - 1);
        qInfo("lines read to scroll from the first hit to the last: %ld", lines);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // With --show, the benchmarks are skipped: the same views are opened at 900 by 700, both
    // scrolled to item 3, and left running in the event loop.
    if (argc > 1 && std::string(argv[1]) == "--show") {
        ResultViews views;
        views.Window.resize(900, 700);
        views.Bottom->SetItemIndex(3);
        views.Top->SetItemIndex(3);
        views.Window.activateWindow();
        views.Top->setFocus();
        return app.exec();
    }
    StringsViewBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "StringsViewBench.moc"
