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

constexpr int kHits = 100000;
constexpr int kLinesPerView = 50;

constexpr std::array<const char*, 12> kEnglish = {"the",      "old",    "house", "stood",
                                                  "near",     "a",      "river", "where",
                                                  "children", "played", "every", "summer"};
constexpr std::array<const char*, 12> kFrench = {"la",       "vieille", "maison",  "se",
                                                 "trouvait", "pr\xe8s", "d'une",   "rivi\xe8re",
                                                 "o\xf9",    "les",     "enfants", "jouaient"};

/// `count` words of a pool, chosen from the line number so every line differs.
std::string Words(const std::array<const char*, 12>& pool, int line, int count, int salt) {
    std::string text;
    unsigned state = static_cast<unsigned>(line) * 2654435761u + static_cast<unsigned>(salt);
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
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
        ++gets;
        return make_(index);
    }
    const CodePage& TextCodePage() const override { return *CodePage::Get(1252); }
    mutable long gets = 0;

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
    return Words(kFrench, i, 4 + i % 7, 3) + kTranslation + " " +
           Words(kFrench, i, i % 5 == 0 ? 30 : 6, 4);
}

SVFormatInfo RunOver(const std::string& text, const std::string& word, std::uint32_t color,
                     bool anchor) {
    SVFormatInfo run;
    run.Start = static_cast<int>(text.find(word)) + 1;
    run.Length = static_cast<int>(word.size());
    run.Anchor = anchor;
    run.Hit = anchor;
    run.Font.Color = color;
    run.Font.Style = FontStyle::Bold;
    return run;
}

/// The two views of a result window over the two languages.
struct ResultViews {
    Lines searched{KeyWordLine};
    Lines aligned{SegmentLine};
    QSplitter window{Qt::Vertical};
    StringsView* top = new StringsView;
    StringsView* bottom = new StringsView;

    ResultViews() {
        top->SetAlignment(Alignment::Center);
        top->SetFormatItem([](int i, std::string& text, SVFormatArray& format, SVLabelInfo& label) {
            format.push_back(RunOver(text, kKeyWord, kColorRed, true));
            const std::size_t after = text.find(kKeyWord) + kKeyWord.size() + 1;
            const std::size_t end = text.find(' ', after);
            SVFormatInfo collocate;
            collocate.Start = static_cast<int>(after) + 1;
            collocate.Length = static_cast<int>(end - after);
            collocate.Font.Color = 0x008000; // green
            format.push_back(collocate);
            label.Text = std::to_string(i + 1) + "   ";
            label.Alignment = Alignment::Right;
            label.Font.Color = kColorBlue;
        });
        bottom->SetWordWrap(true);
        bottom->SetFormatItem([](int, std::string& text, SVFormatArray& format, SVLabelInfo&) {
            format.push_back(RunOver(text, kTranslation, kColorNavy, false));
        });
        for (StringsView* view : {top, bottom}) {
            view->SetMultiSelect(true);
            view->SetExtendedSelect(true);
            window.addWidget(view);
        }
        const int frame = 2 * top->frameWidth();
        window.resize(900, 2 * (kLinesPerView * top->ItemHeight() + frame) + window.handleWidth());
        window.show();
        top->SetSource(&searched);
        bottom->SetSource(&aligned);
        top->SetLabelWidth(8 * top->AverageCharWidth());
        top->ShowLabels(true);
    }

    /// Lays out and paints both views once.
    void Render(QImage& image) {
        for (StringsView* view : {top, bottom}) {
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
        QImage image(views.top->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        QBENCHMARK {
            views.Render(image);
        }
    }

    void scrollToTheEnd() {
        ResultViews views;
        QImage image(views.top->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        long lines = 0;
        QBENCHMARK {
            views.top->SetItemIndex(0);
            views.searched.gets = 0;
            QTest::keyClick(views.top, Qt::Key_End);
            views.top->viewport()->render(&image);
            lines = views.searched.gets;
        }
        QVERIFY(views.top->Screen().back().Index == kHits - 1);
        qInfo("lines read to scroll from the first hit to the last: %ld", lines);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--show") {
        ResultViews views;
        views.window.resize(900, 700);
        views.bottom->SetItemIndex(3);
        views.top->SetItemIndex(3);
        views.window.activateWindow();
        views.top->setFocus();
        return app.exec();
    }
    StringsViewBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "StringsViewBench.moc"
