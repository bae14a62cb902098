// Draws every bitmap of the skin library and writes them as pixel files with a resource list
// (skin.qrc) into the folder given on the command line; the build packs that list into
// Bitmap/1024_CH.dll with the resource compiler.
#include "paint.h"
#include "screens.h"

#include "platform/resources.h"
#include "platform/skin.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

using Catalogue = std::vector<std::pair<QString, QImage>>;

// The name ends up as the pixel file's base name and as its alias in skin.qrc, so it has to be
// unique: nothing here checks for a repeat, and a second image of the same name would overwrite
// the first one's file while the list names it twice.
void Add(Catalogue& all, const char* name, QImage image) { all.emplace_back(QString::fromLatin1(name), std::move(image)); }

// Buttons: one frame's size, the frame count, the label and glyph, the look.
void Button(Catalogue& all, const char* name, int w, int h, int frames, const char* text, Glyph glyph, const ButtonLook& look)
{
    // An empty text becomes an empty QString; the glyph-only buttons pass their label that way.
    Add(all, name, ButtonStrip(w, h, frames, QString::fromLatin1(text), glyph, look));
}

// Starts from a copy of WindowLook() and turns two states red. State 2 gets a new fill only, so
// its border stays the one WindowLook() gives, as does everything in states 0 and 3.
ButtonLook CloseLook()
{
    ButtonLook look = WindowLook();
    look.fill[1] = QColor(226, 82, 82);
    look.border[1] = QColor(240, 130, 130);
    look.fill[2] = QColor(178, 52, 52);
    return look;
}

// States 0 and 3 share one pale fill. In state 0 the border has the fill's colour too, so no
// separate outline shows there; the border of state 3 is still HomeLook()'s.
ButtonLook HomeSecondLook()
{
    ButtonLook look = HomeLook();
    look.fill[0] = QColor(226, 232, 252);
    look.border[0] = QColor(226, 232, 252);
    look.fill[3] = QColor(226, 232, 252);
    return look;
}

ButtonLook PageLook()
{
    ButtonLook look = SecondaryLook();
    look.radius = 8;
    look.textSize = 14;
    return look;
}

// Builds the whole set in memory, in the order in which main() then writes the files and the list
// entries. It needs a living QGuiApplication, because Qt cannot paint text without one.
Catalogue DrawAll()
{
    Catalogue all;
    const ButtonLook primary = PrimaryLook();
    const ButtonLook secondary = SecondaryLook();

    // Home screen.
    Add(all, "MAIN_BG", Canvas(32, 32, palette::Home));
    Add(all, "MAIN_BACK", HomeBackground());
    Button(all, "BTN_CLOSE", 40, 26, 4, "", Glyph::Close, CloseLook());
    Button(all, "BTN_MIN", 40, 26, 4, "", Glyph::Minimise, WindowLook());
    Button(all, "BTN_HELP", 40, 26, 4, "", Glyph::Help, WindowLook());
    Button(all, "BTN_YINGWEN", 240, 44, 4, "English", Glyph::Keyboard, HomeLook());
    Button(all, "BTN_CESHI", 240, 44, 4, "Speed Test", Glyph::Stopwatch, HomeLook());
    Button(all, "BTN_JIAOCHENG", 240, 44, 4, "Tutorial", Glyph::Book, HomeLook());
    Button(all, "BTN_YOUXI_SENIOR", 240, 44, 4, "Senior Game", Glyph::Rocket, HomeLook());
    Button(all, "BTN_YOUXI_JUNIOR", 240, 44, 4, "Junior Game", Glyph::Balloon, HomeLook());
    // The last two home buttons take HomeSecondLook(), which sets them apart from the five above
    // at the same size.
    Button(all, "BTN_GERENJILU", 240, 44, 4, "Personal Records", Glyph::Chart, HomeSecondLook());
    Button(all, "BTN_TUICHUDENGLU", 240, 44, 4, "Log Out", Glyph::Exit, HomeSecondLook());

    // Dialog chrome and the dialogs' buttons.
    Add(all, "DIALOG_TITLE", DialogTitle());
    Button(all, "DLG_BTN_CLOSE", 24, 20, 4, "", Glyph::Close, TitleLook());
    // The string is both the catalogue name and the argument by which DialogEdge() chooses what to
    // draw, so a renamed edge has to be known there as well.
    for (const char* edge : {"EDGE_LEFT", "EDGE_RIGHT", "EDGE_BOTTOM", "EDGE_LEFTDOWN", "EDGE_RIGHTDOWN"})
        Add(all, edge, DialogEdge(QString::fromLatin1(edge)));
    Button(all, "BTN_OK", 80, 30, 4, "OK", Glyph::Check, primary);
    Button(all, "BTN_CANCEL", 80, 30, 4, "Cancel", Glyph::None, secondary);
    Button(all, "BTN_YES", 80, 30, 4, "Yes", Glyph::Check, primary);
    Button(all, "BTN_NO", 80, 30, 4, "No", Glyph::None, secondary);
    // These four are fetched by name through LoadResourceBitmap() instead of being drawn by the
    // painting functions; they pass through the catalogue only to be saved in the same pixel form.
    for (const char* icon : {"DLG_MESSAGE_INFORMATION", "DLG_MESSAGE_STOP", "DLG_MESSAGE_ERROR", "DLG_MESSAGE_QUESTION"})
        Add(all, icon, LoadResourceBitmap(QString::fromLatin1(icon)));

    // Page labels. The English strips follow each drill window's tab outline.
    const QString junior = QStringLiteral("Key Drill (Junior)"), senior = QStringLiteral("Key Drill (Senior)");
    const QString word = QStringLiteral("Word Drill"), text = QStringLiteral("Text Drill");
    // In each of the four strips a tab's first number equals the fourth of the tab before it, here
    // 410, 600 and 790, so moving a boundary means changing both neighbours. The tab marked true
    // is the strip's own and the widest: 0 to 370 here, against 410 to 575 for the next.
    Add(all, "EN_LABEL_KEY_B", PageLabel({EnglishTab(0, 370, 390, 410, junior, true), EnglishTab(410, 575, 590, 600, senior),
                                          EnglishTab(600, 760, 780, 790, word), EnglishTab(790, 950, 965, 980, text)}));
    Add(all, "EN_LABEL_KEY_E", PageLabel({EnglishTab(0, 190, 200, 215, junior), EnglishTab(215, 570, 585, 605, senior, true),
                                          EnglishTab(605, 770, 785, 790, word), EnglishTab(790, 950, 970, 980, text)}));
    Add(all, "EN_LABEL_WORD", PageLabel({EnglishTab(0, 180, 200, 205, junior), EnglishTab(205, 370, 385, 400, senior),
                                         EnglishTab(400, 750, 770, 785, word, true), EnglishTab(785, 950, 965, 980, text)}));
    Add(all, "EN_LABEL_ARTICLE", PageLabel({EnglishTab(0, 180, 195, 205, junior), EnglishTab(205, 370, 385, 390, senior),
                                            EnglishTab(390, 555, 570, 580, word), EnglishTab(580, 940, 955, 970, text, true)}));
    // The test strips: the speed-test window's outline (screen text wide) and the free-input
    // window's (printed text wide); the listening tab lies under the printed-text tab.
    const QString screen = QStringLiteral("Screen Text"), printed = QStringLiteral("Printed Text"), listening = QStringLiteral("Listening");
    // own counts the tabs from 0: screen text, printed text, listening. It only sets the mark and
    // never moves an edge; the widths follow freeInput alone.
    auto testStrip = [&](bool freeInput, int own) {
        std::vector<Tab> tabs;
        if (freeInput) {
            tabs.push_back(Tab{{0, 185, 200, 210, 0, 0}, screen, own == 0});
            tabs.push_back(Tab{{215, 570, 585, 600, 215, 215}, printed, own == 1});
        } else {
            tabs.push_back(Tab{{0, 375, 390, 410, 0, 0}, screen, own == 0});
            tabs.push_back(Tab{{410, 626, 640, 660, 410, 410}, printed, own == 1});
        }
        // One outline serves both strips. It starts at 488, left of the printed tab's second
        // number in either case (626 or 570), so the two tabs overlap whichever branch ran.
        tabs.push_back(Tab{{488, 700, 708, 716, 462, 470}, listening, own == 2});
        return PageLabel(tabs);
    };
    Add(all, "TEST_LABEL_NEIBU", testStrip(false, 0));
    Add(all, "TEST_LABEL_WAIBU", testStrip(true, 1));
    // The listening page uses the speed-test outline, so its screen-text tab keeps the wide 0 to
    // 375 although the listening tab is the marked one.
    Add(all, "TEST_LABEL_TINGDA", testStrip(false, 2));
    // Pinyin and Wubi pages have no window; their strips name their own drills.
    const QString syllables = QStringLiteral("Syllables"), vocabulary = QStringLiteral("Vocabulary"), articles = QStringLiteral("Articles");
    // The edges are fixed here: the first tab stays the wide one, 0 to 330, for each value of own,
    // and only the mark moves.
    auto pinyin = [&](int own) {
        return PageLabel({EnglishTab(0, 330, 345, 360, syllables, own == 0), EnglishTab(360, 530, 545, 560, vocabulary, own == 1),
                          EnglishTab(560, 730, 745, 760, articles, own == 2)});
    };
    Add(all, "PINYIN_LABEL_YINJIE", pinyin(0));
    Add(all, "PINYIN_LABEL_CIHUI", pinyin(1));
    Add(all, "PINYIN_LABEL_WENZHANG", pinyin(2));
    const QString radicals = QStringLiteral("Radicals"), single = QStringLiteral("Characters"), phrases = QStringLiteral("Phrases");
    auto wubi = [&](int own) {
        // Edges before any tab is widened. Each row begins where the row above ends, and the rows
        // stand in the same order as names.
        const int x[4][4] = {{0, 170, 185, 200}, {200, 370, 385, 400}, {400, 570, 585, 600}, {600, 770, 785, 800}};
        std::vector<Tab> tabs;
        const QString names[4] = {radicals, single, phrases, articles};
        int shift = 0;
        for (int i = 0; i < 4; ++i) {
            // The own tab is 180 pixels wider; the tabs after it move right.
            const int extra = i == own ? 180 : 0;
            // The left edge takes only the shift of earlier tabs, while the other three also take
            // this tab's own widening. With own = 1, tab 0 keeps 0 to 200, tab 1 becomes 200, 550,
            // 565, 580, tab 2 starts at 580, and tab 3 ends at 980. The strip ends at 800 + 180 =
            // 980 for each own from 0 to 3.
            tabs.push_back(EnglishTab(x[i][0] + shift, x[i][1] + shift + extra, x[i][2] + shift + extra, x[i][3] + shift + extra,
                                      names[i], i == own));
            // Added after the tab is stored, so the widening reaches the following tabs without
            // moving the own tab's left edge.
            shift += extra;
        }
        return PageLabel(tabs);
    };
    Add(all, "WUBI_LABEL_ZIGEN", wubi(0));
    Add(all, "WUBI_LABEL_DANZI", wubi(1));
    Add(all, "WUBI_LABEL_CIZU", wubi(2));
    Add(all, "WUBI_LABEL_WENZHANG", wubi(3));

    // Panels.
    Add(all, "EN_KEY_BACK_B", TrainingPanel(PanelKind::KeyJunior));
    Add(all, "EN_KEY_BACK_E", TrainingPanel(PanelKind::KeySenior));
    Add(all, "EN_WORD_BACK", TrainingPanel(PanelKind::Word));
    Add(all, "TEST_DANHANG_BACK", TrainingPanel(PanelKind::Line));
    Add(all, "TEST_DUIZHAO_BACK", TrainingPanel(PanelKind::Text));
    Add(all, "TEST_FUGAI_BACK", TrainingPanel(PanelKind::Coverage));
    Add(all, "PINYIN_YINJIE_BACK", TrainingPanel(PanelKind::Syllable));
    Add(all, "BEGINTEST_BACK", PlacementPanel());

    // Status row, key caps and hands.
    Add(all, "ICON_TIME", StatusRowIcon(StatusIcon::Time));
    Add(all, "ICON_SPEED", StatusRowIcon(StatusIcon::Speed));
    Add(all, "ICON_SCHEDULE", StatusRowIcon(StatusIcon::Progress));
    Add(all, "ICON_VERACITY", StatusRowIcon(StatusIcon::Accuracy));
    // This pair, the key caps and the hands each come from one function, and the flag alone tells
    // the two pictures apart.
    Add(all, "PROGRESSBAR_BLUE", ProgressBar(false));
    Add(all, "PROGRESSBAR_GREEN", ProgressBar(true));
    Add(all, "ICON_KEY_NORMAL", KeyCap(false));
    Add(all, "ICON_KEY_ON", KeyCap(true));
    Add(all, "HAND_CLEAR", Hands(false));
    Add(all, "HAND_ON", Hands(true));

    // Training windows' buttons.
    Button(all, "BTN_SELECTLESSON", 104, 32, 4, "Select Lesson", Glyph::None, primary);
    Button(all, "BTN_OPERATION", 104, 32, 4, "Settings", Glyph::None, primary);
    Button(all, "BTN_KEYBOARD_NUMBER", 104, 32, 4, "Number Pad", Glyph::None, primary);
    Button(all, "BTN_KEYBOARD_STAND", 104, 32, 4, "Standard Keyboard", Glyph::None, primary);
    Button(all, "BTN_SCORE", 104, 32, 4, "Score", Glyph::None, primary);
    Button(all, "BTN_BACK", 120, 36, 4, "Return", Glyph::Back, secondary);
    Button(all, "BTN_FINISHTEST", 120, 36, 4, "Finish Test", Glyph::Flag, primary);
    // These strips have five frames where those above have four, so code that cuts a strip cannot
    // assume one count for all buttons.
    Button(all, "BTN_PAUSE", 120, 34, 5, "Pause", Glyph::Pause, primary);
    Button(all, "BTN_FINISH", 120, 34, 5, "Finish", Glyph::Stop, primary);
    Button(all, "BTN_SAVE", 120, 34, 5, "Save", Glyph::Save, primary);

    // Login, personal records, top list and placement dialogs.
    Button(all, "BTN_LOGIN", 105, 30, 4, "Login", Glyph::Login, primary);
    Button(all, "BTN_DELETE", 105, 30, 5, "Delete", Glyph::Trash, secondary);
    Add(all, "UR_ZONGHE_BACK", RecordPage(true));
    Add(all, "UR_MISTAKEJIANWEI_BACK", MistakePage());
    Add(all, "UR_ENGLISH_BACK", RecordPage(false));
    // Same picture as UR_ENGLISH_BACK, stored under a second name. The mixed case goes into the
    // alias unchanged, and Qt resource names are case sensitive, so respelling it would rename the
    // resource.
    Add(all, "UR_Exam_BACK", RecordPage(false));
    Add(all, "Ur_histogram", HistogramBar());
    Button(all, "BTN_UR_ZONGHE", 110, 52, 4, "Overview", Glyph::Person, PageLook());
    Button(all, "BTN_UR_MISTAKEJIANWEI", 110, 52, 4, "Key Mistakes", Glyph::Keys, PageLook());
    Button(all, "BTN_UR_ENGLISH", 110, 52, 4, "Drill Records", Glyph::Chart, PageLook());
    Button(all, "BTN_UR_EXAM", 110, 52, 4, "Test Records", Glyph::Stopwatch, PageLook());
    Button(all, "BTN_UR_RETEST", 114, 32, 4, "Placement Test", Glyph::Target, primary);
    Button(all, "BTN_UR_PAGEUP", 90, 30, 5, "Previous", Glyph::Up, secondary);
    Button(all, "BTN_UR_PAGEDOWN", 90, 30, 5, "Next", Glyph::Down, secondary);
    Button(all, "BTN_UR_RECORDDEL", 104, 30, 5, "Delete", Glyph::Trash, secondary);
    Button(all, "BTN_UR_RECORDDELSEL", 104, 30, 5, "Delete Selected", Glyph::Trash, secondary);
    Button(all, "BTN_UR_RECORDCLEARALL", 104, 30, 5, "Clear All", Glyph::Cross, secondary);
    Button(all, "BTN_UR_SELECTALL", 104, 30, 5, "Select All", Glyph::CheckAll, secondary);
    Button(all, "BTN_UR_SELECTNONE", 104, 30, 5, "Select None", Glyph::CheckNone, secondary);
    Button(all, "BTN_UR_CREATELESSON", 104, 30, 5, "Create Lesson", Glyph::NewLesson, primary);
    // A second size of the same label and glyph, 112 by 44 instead of 104 by 30, which is why it
    // needs a name of its own.
    Button(all, "BTN_UR_CreateLesson_big", 112, 44, 5, "Create Lesson", Glyph::NewLesson, primary);
    Add(all, "HIGHSCORE_BACK", TopListBack());
    Button(all, "BTN_ACCEPT", 96, 30, 4, "Accept", Glyph::Check, primary);
    Button(all, "BTN_AGAIN", 96, 30, 4, "Again", Glyph::Again, secondary);
    Button(all, "BTN_HOME", 96, 30, 4, "Home", Glyph::Home, secondary);

    return all;
}

// The pixel form of skin.h: a header, then the premultiplied rows as the program shows them.
bool SavePixels(const QImage& drawn, const QString& path)
{
    // Fixes the pixel size at four bytes whatever format the painter returned; the row length
    // written below relies on that.
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Three 32-bit words in the byte order of the machine that runs the tool. With the four magic
    // bytes before them the pixels start at byte 16, so a 32 by 32 image gives 16 + 32 * 32 * 4 =
    // 4112 bytes. A null image has width and height 0: it yields the 16 header bytes alone and
    // still counts as written.
    const quint32 header[3] = {quint32(image.width()), quint32(image.height()), 0};
    bool ok = file.write(kSkinPixelsMagic, 4) == 4
              && file.write(reinterpret_cast<const char*>(header), sizeof header) == qint64(sizeof header);
    // Rows go out one by one from the top, and the first short write ends the loop. At 32 bits a
    // pixel, width * 4 is the full row, with no padding between rows in the file.
    for (int y = 0; ok && y < image.height(); ++y)
        ok = file.write(reinterpret_cast<const char*>(image.constScanLine(y)), qint64(image.width()) * 4) == qint64(image.width()) * 4;
    // QFile buffers its writes, so a full disk may show only on flushing; the destructor would
    // close the file without reporting it.
    return ok && file.flush();
}

} // namespace

// Returns 2 for a wrong command line, 1 when something cannot be created or written, and 0 when
// the pixel files and the list are complete.
int main(int argc, char** argv)
{
    // Has to come before the QGuiApplication, which picks its platform plugin while being
    // constructed. The offscreen plugin lets a build machine without a display run the tool; a
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application exists, because Qt takes the options it recognises, such as
    // -platform, out of argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath() also creates missing parent folders.
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // Opened before anything is drawn, so an unwritable folder ends the run early.
    QFile list(out.filePath(QStringLiteral("skin.qrc")));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(list.fileName()));
        return 1;
    }
    QTextStream qrc(&list);
    qrc << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    // The catalogue is a temporary that lives until the loop ends, so every image has been drawn
    // before the first one is saved.
    for (const auto& [name, image] : DrawAll()) {
        const QString file = name + QStringLiteral(".pixels");
        // Stopping here leaves files already written and a list without its closing tags; the exit
        // code 1 is what marks the output as unusable.
        if (!SavePixels(image, out.filePath(file))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(file)));
            return 1;
        }
        // The alias drops the .pixels ending, so MAIN_BG.pixels is found as :/MAIN_BG. The file
        // name is relative to the folder of skin.qrc, where the pixel files also lie. Names are
        // written without XML escaping and must not contain characters such as & or <.
        qrc << "  <file alias=\"" << name << "\">" << file << "</file>\n";
    }
    qrc << "</qresource>\n</RCC>\n";
    // The stream holds text back in its own buffer; without this flush a failed write could come
    // after the error check below.
    qrc.flush();
    return list.error() == QFileDevice::NoError ? 0 : 1;
}
