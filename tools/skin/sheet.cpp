// Writes pictures of the built skin for people to look at: every bitmap on one sheet, the
// buttons frame by frame, and the home screen, a drill screen and a dialog put together the
// way the windows paint them.
//   quillora_skin_sheet <installation folder> <output folder>
#include "platform/XBmpStyleButton.h"
#include "platform/XUnRegularButton.h"
#include "platform/resources.h"
#include "platform/skin.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QResource>

#include <cstdio>

namespace {

QImage Bitmap(SkinHandle skin, const char* name) { return LoadSkinBitmap(skin, QString::fromLatin1(name)); }

// Paints from the top left corner outwards; tiles that run past the right or bottom edge are cut
// off by the painter.
void Tile(QPainter& p, const QImage& tile, int w, int h)
{
    // A null or empty tile leaves the picture as it is. Without this test the loops below would
    // step by zero and not end.
    if (tile.isNull() || tile.width() <= 0 || tile.height() <= 0)
        return;
    // The bounds are inclusive, which can start one tile wholly outside: with w 1024 and a tile
    // 256 wide, x takes 0, 256, 512, 768 and 1024, and the last shows nothing.
    for (int x = 0; x <= w; x += tile.width())
        for (int y = 0; y <= h; y += tile.height())
            p.drawImage(x, y, tile);
}

// Cuts one frame, counted from 0, out of a strip of equally wide frames lying side by side. The
// frame count has to be given, as the strip itself doesn't tell it.
QImage Frame(const QImage& strip, int frames, int index)
{
    // Whole-number division leaves any spare columns at the right end unused: 403 pixels in 4
    // frames gives 100 each, and frame 3 starts at 300.
    const int w = strip.width() / frames;
    return strip.copy(index * w, 0, w, strip.height());
}

// Works in two passes, because the sheet's height must be known before the image can be created:
// the first places every bitmap in rows, the second loads each one again and paints it.
QImage Sheet(SkinHandle skin, const QStringList& names)
{
    const int width = 2100;
    int x = 10, y = 10, rowHeight = 0;
    // The point is the top left corner of the whole cell. The caption's baseline lies 12 below it
    // and the bitmap starts 16 below it.
    struct Placed { QString name; QPoint at; };
    std::vector<Placed> placed;
    for (const QString& name : names) {
        const QImage image = LoadSkinBitmap(skin, name);
        // Narrow bitmaps still get 150 pixels so that their captions have room, and the extra 18
        // in height holds the caption line.
        const int w = std::max(image.width(), 150), h = image.height() + 18;
        // Starts a new row when the cell would cross the right edge. Two bitmaps 994 wide fit,
        // from 10 and from 1018 to 2012; a third cell would start at 2026 and wraps even at the
        // least width.
        if (x + w > width) {
            x = 10;
            y += rowHeight + 12;
            rowHeight = 0;
        }
        placed.push_back({name, QPoint(x, y)});
        x += w + 14;
        rowHeight = std::max(rowHeight, h);
    }
    // y is still the top of the last row, so that row's height is added here along with a margin.
    QImage sheet(width, y + rowHeight + 10, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(250, 250, 250));
    QPainter p(&sheet);
    for (const Placed& item : placed) {
        const QImage image = LoadSkinBitmap(skin, item.name);
        // The darker patch shows through transparent pixels, which makes the bitmap's true extent
        // visible.
        p.fillRect(QRect(item.at + QPoint(0, 16), image.size()), QColor(200, 200, 200));
        p.drawImage(item.at + QPoint(0, 16), image);
        p.setPen(Qt::black);
        p.drawText(item.at + QPoint(0, 12), QStringLiteral("%1 %2x%3").arg(item.name).arg(image.width()).arg(image.height()));
    }
    return sheet;
}

QImage HomeScreen(SkinHandle skin)
{
    const int W = 1024, H = 768;
    QImage screen(W, H, QImage::Format_ARGB32_Premultiplied);
    screen.fill(QColor(115, 132, 198));
    QPainter p(&screen);
    p.setRenderHint(QPainter::TextAntialiasing);
    Tile(p, Bitmap(skin, "MAIN_BG"), W, H);
    const QImage back = Bitmap(skin, "MAIN_BACK");
    // Centres the picture and then moves it down by 10. Everything placed with ox and oy below
    // moves along with it.
    const int ox = (W - back.width()) / 2, oy = (H - back.height()) / 2 + 10;
    p.drawImage(ox, oy, back);
    const char* column[] = {"BTN_YINGWEN", "BTN_CESHI", "BTN_JIAOCHENG", "BTN_YOUXI_SENIOR", "BTN_YOUXI_JUNIOR", "BTN_GERENJILU", "BTN_TUICHUDENGLU"};
    // The buttons stand 50 apart, from oy + 220 to oy + 520. The second is cut from frame 1, the
    // hover state, so that the picture shows both looks.
    for (int i = 0; i < 7; ++i)
        p.drawImage(ox + 680, oy + 220 + 50 * i, Frame(Bitmap(skin, column[i]), 4, i == 1 ? 1 : 0));
    p.drawImage(W - 55, 3, Frame(Bitmap(skin, "BTN_CLOSE"), 4, 1));
    p.drawImage(W - 105, 3, Frame(Bitmap(skin, "BTN_MIN"), 4, 0));
    p.drawImage(W - 155, 3, Frame(Bitmap(skin, "BTN_HELP"), 4, 0));
    p.drawImage(9, 9, WindowMenuIcon());
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(17);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(30, 26, QStringLiteral("Quillora"));
    QFont user(QStringLiteral("Arial"));
    user.setPixelSize(24);
    user.setBold(true);
    p.setFont(user);
    // Right alignment keeps the end of the text fixed at ox + 528, so a longer name grows to the
    // left.
    p.drawText(QRect(ox, oy + 160, 528, 30), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Username:Alice"));
    return screen;
}

// statusRow is measured from T, the top of the page label, not from the panel, which begins 43
// lower. timeX moves just the time icon; the text beside it stays put. hands adds the fingers, the
// key row and the keyboard placeholder.
QImage DrillScreen(SkinHandle skin, const char* label, const char* panel, int statusRow, bool hands, int timeX)
{
    const int W = 1023, H = 768, L = 14, T = 50, S = statusRow;
    QImage screen(W, H, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    QPainter p(&screen);
    p.setRenderHint(QPainter::TextAntialiasing);
    Tile(p, Bitmap(skin, "MAIN_BG"), W, H);
    p.drawImage(L, T, Bitmap(skin, label));
    p.drawImage(L, T + 43, Bitmap(skin, panel));
    // With a statusRow of 192 the icons land at y = 50 + 192 + 6 = 248.
    p.drawImage(L + timeX, T + S + 6, Bitmap(skin, "ICON_TIME"));
    p.drawImage(L + 280, T + S + 6, Bitmap(skin, "ICON_SPEED"));
    p.drawImage(L + 472, T + S + 6, Bitmap(skin, "ICON_SCHEDULE"));
    p.drawImage(L + 748, T + S + 6, Bitmap(skin, "ICON_VERACITY"));
    const QImage blue = Bitmap(skin, "PROGRESSBAR_BLUE"), green = Bitmap(skin, "PROGRESSBAR_GREEN");
    p.drawImage(L + 568, T + S + 18, blue);
    // The green bar is cropped, not squeezed, over the full blue one to show 37 percent.
    // Multiplying before dividing keeps the precision: a bar 150 wide shows 5550 / 100 = 55
    // columns.
    p.drawImage(QPoint(L + 568, T + S + 18), green, QRect(0, 0, 37 * green.width() / 100, green.height()));
    QFont label12(QStringLiteral("Arial"));
    label12.setPixelSize(16);
    p.setFont(label12);
    p.setPen(QColor(80, 80, 80));
    p.drawText(QRect(L + 164, T + S + 13, 66, 22), Qt::AlignCenter, QStringLiteral("0:01:23"));
    p.drawText(QRect(L + 370, T + S + 13, 66, 22), Qt::AlignCenter, QStringLiteral("42KPM"));
    p.drawText(QRect(L + 830, T + S + 13, 66, 22), Qt::AlignCenter, QStringLiteral("96%"));
    if (hands) {
        const QImage clear = Bitmap(skin, "HAND_CLEAR"), on = Bitmap(skin, "HAND_ON");
        p.drawImage(L + 196, T + 538, clear);
        // The same offset of 73 is used in the source and in the target, so the lit strip falls
        // exactly on its finger. This needs both hand pictures to share one layout.
        p.drawImage(QPoint(L + 196 + 73, T + 538), on, QRect(73, 0, 42, on.height()));  // "D": left middle finger
        const QImage normal = Bitmap(skin, "ICON_KEY_NORMAL"), lit = Bitmap(skin, "ICON_KEY_ON");
        QFont key(QStringLiteral("Arial"));
        key.setPixelSize(43);
        p.setFont(key);
        const QString item = QStringLiteral("ASDF");
        // Centres the row of 70-pixel cells: 511 - 280 / 2 = 371, so the four keys start at 371,
        // 441, 511 and 581.
        const int x0 = W / 2 - (70 * item.size()) / 2;
        for (int i = 0; i < item.size(); ++i) {
            const QPoint at(x0 + 70 * i, T + 110);
            // Index 2 is the key to be typed now, "D", and must agree with the finger lit above.
            // The two letters before it are drawn in orange as already typed.
            p.drawImage(at, i == 2 ? lit : normal);
            p.setPen(i < 2 ? QColor(255, 164, 84) : Qt::black);
            p.drawText(QRect(at + QPoint(18, 5), QSize(60, 50)), Qt::AlignLeft | Qt::AlignTop, item.mid(i, 1));
        }
        p.fillRect(QRect(L + 46, T + 260, 896, 276), QColor(250, 250, 252));
        p.setPen(QColor(160, 160, 170));
        p.drawText(QRect(L + 46, T + 260, 896, 276), Qt::AlignCenter, QStringLiteral("(on-screen keyboard)"));
    }
    p.drawImage(L + 600, T + 55, Frame(Bitmap(skin, "BTN_SELECTLESSON"), 4, 0));
    p.drawImage(L + 720, T + 55, Frame(Bitmap(skin, "BTN_KEYBOARD_NUMBER"), 4, 1));
    p.drawImage(L + 840, T + 55, Frame(Bitmap(skin, "BTN_OPERATION"), 4, 0));
    p.drawImage(L + 830, T + 655, Frame(Bitmap(skin, "BTN_BACK"), 4, 0));
    p.drawImage(W - 150, 3, Frame(Bitmap(skin, "BTN_HELP"), 4, 0));
    p.drawImage(W - 100, 3, Frame(Bitmap(skin, "BTN_MIN"), 4, 0));
    p.drawImage(W - 50, 3, Frame(Bitmap(skin, "BTN_CLOSE"), 4, 0));
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(17);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(20, 22, QStringLiteral("Quillora -- Typing Course \\ Key Drill (Junior)"));
    p.setPen(QColor(141, 148, 167));
    // A one-pixel outline covers one column and one row more than the size given, so W - 1 and H -
    // 1 keep the right and bottom sides inside the image.
    p.drawRect(0, 0, W - 1, H - 1);
    return screen;
}

// kind picks the icon by its position in the icons array without a range check, so it must stay
// within 0 to 4. twoButtons chooses the message as well as the buttons.
QImage MessageBox(SkinHandle skin, int kind, bool twoButtons)
{
    const int CW = 300, CH = 160;
    QImage box(CW, CH, QImage::Format_ARGB32_Premultiplied);
    box.fill(QColor(233, 233, 233));
    QPainter p(&box);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QImage title = Bitmap(skin, "DIALOG_TITLE");
    const int T = title.height();
    // The middle of the title is stretched to the full width first; the two-pixel ends are then
    // painted over it unscaled, so that they don't blur. The order matters.
    p.drawImage(QRect(0, 0, CW, T), title, QRect(1, 0, title.width() - 2, T));
    p.drawImage(QPoint(0, 0), title, QRect(0, 0, 2, T));
    p.drawImage(QPoint(CW - 2, 0), title, QRect(title.width() - 2, 0, 2, T));
    const QImage close = Bitmap(skin, "DLG_BTN_CLOSE");
    p.drawImage(CW - close.width() / 4 - 10, (T - close.height()) / 2, Frame(close, 4, 0));
    QFont caption(QStringLiteral("Arial"));
    caption.setPixelSize(17);
    caption.setBold(true);
    p.setFont(caption);
    p.setPen(Qt::white);
    p.drawText(30, 8 + 15, QStringLiteral("Quillora"));
    const QImage left = Bitmap(skin, "EDGE_LEFT"), right = Bitmap(skin, "EDGE_RIGHT"), bottom = Bitmap(skin, "EDGE_BOTTOM");
    p.drawImage(QRect(0, T, left.width(), CH - T), left);
    p.drawImage(QRect(CW - right.width(), T, right.width(), CH - T), right);
    // The bottom edge covers the lower ends of both sides, and the corners come last to cover the
    // joins.
    p.drawImage(QRect(0, CH - bottom.height(), CW, bottom.height()), bottom);
    p.drawImage(0, CH - bottom.height(), Bitmap(skin, "EDGE_LEFTDOWN"));
    p.drawImage(CW - right.width(), CH - bottom.height(), Bitmap(skin, "EDGE_RIGHTDOWN"));
    const char* icons[] = {"", "DLG_MESSAGE_INFORMATION", "DLG_MESSAGE_STOP", "DLG_MESSAGE_ERROR", "DLG_MESSAGE_QUESTION"};
    // Centres an icon 32 high between the title and the button row, which starts 45 above the
    // bottom. With a title 30 high that gives 53 / 2 + 30 = 56.
    p.drawImage(21, (CH - 45 - T - 32) / 2 + T, LoadResourceBitmap(QString::fromLatin1(icons[kind])));
    QFont text(QStringLiteral("Arial"));
    text.setPixelSize(12);
    p.setFont(text);
    p.setPen(Qt::black);
    p.drawText(QRect(75, T + 20, 200, 50), Qt::TextWordWrap,
               twoButtons ? QStringLiteral("Are you sure? All the user's data will be deleted!")
                          : QStringLiteral("Thesaurus data initialization failure"));
    if (twoButtons) {
        const QImage yes = Bitmap(skin, "BTN_YES"), no = Bitmap(skin, "BTN_NO");
        // Shares the spare width among three gaps. Buttons 80 wide give l = 140 / 3 = 46, so they
        // start at 46 and 174, and the middle gap takes the rounding with 48.
        const int w = yes.width() / 4, l = (CW - 2 * w) / 3;
        // Frame 3 is the focus state, so "Yes" appears as the button that has the keyboard focus.
        p.drawImage(l, CH - 45, Frame(yes, 4, 3));
        p.drawImage(CW - l - no.width() / 4, CH - 45, Frame(no, 4, 0));
    } else {
        const QImage ok = Bitmap(skin, "BTN_OK");
        p.drawImage((CW - ok.width() / 4) / 2, CH - 45, Frame(ok, 4, 0));
    }
    return box;
}

// Every button strip, one row per strip, its frames side by side on the two backgrounds the
// windows put them on.
QImage ButtonSheet(SkinHandle skin, const QStringList& names)
{
    QStringList buttons;
    for (const QString& name : names)
        if (name.startsWith(QLatin1String("BTN_"), Qt::CaseInsensitive) || name.compare(QLatin1String("DLG_BTN_CLOSE")) == 0)
            buttons << name;
    // Strips with a fifth, disabled frame have to be listed here; all others are cut into four.
    // The lookup respects case, so an entry must be spelt just as the skin spells it, or the strip
    // is cut at the wrong width.
    const QStringList fiveFrames = {"BTN_DELETE", "BTN_UR_PAGEUP", "BTN_UR_PAGEDOWN", "BTN_UR_RECORDDEL", "BTN_UR_RECORDDELSEL",
                                    "BTN_UR_RECORDCLEARALL", "BTN_UR_SELECTALL", "BTN_UR_SELECTNONE", "BTN_UR_CREATELESSON",
                                    "BTN_UR_CreateLesson_big", "BTN_PAUSE", "BTN_FINISH", "BTN_SAVE"};
    // Sums the row heights in advance, starting below the heading line. The painting loop must
    // advance y by the same amounts.
    int height = 30;
    for (const QString& name : buttons)
        height += LoadSkinBitmap(skin, name).height() + 10;
    QImage sheet(1900, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(233, 233, 233));
    QPainter p(&sheet);
    p.fillRect(QRect(950, 0, 950, height), QColor(115, 132, 198));
    p.drawText(10, 18, QStringLiteral("normal / hover / pressed / focus / disabled"));
    int y = 30;
    for (const QString& name : buttons) {
        const QImage strip = LoadSkinBitmap(skin, name);
        const int frames = fiveFrames.contains(name) ? 5 : 4;
        const int w = strip.width() / frames;
        p.setPen(Qt::black);
        p.drawText(10, y + strip.height() / 2 + 5, name);
        for (int f = 0; f < frames; ++f) {
            p.drawImage(200 + f * (w + 8), y, Frame(strip, frames, f));
            // The copy on the blue half is painted only if five frames would end before x = 950,
            // whatever the real frame count. A width of 141 passes with 945, while 142 reaches 950
            // and is left out.
            if (200 + 5 * (w + 8) < 950)
                p.drawImage(960 + f * (w + 8), y, Frame(strip, frames, f));
        }
        y += strip.height() + 10;
    }
    return sheet;
}

// Real button controls in their states, grabbed from a small window.
QImage LiveButtons(SkinHandle skin)
{
    // The window is declared before its buttons, so they are destroyed first and it never tries to
    // delete children that live on the stack.
    QWidget window;
    window.resize(560, 120);
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(233, 233, 233));
    window.setPalette(pal);
    XBmpStyleButton ok(&window);
    ok.SetButton(skin, QStringLiteral("btn_ok"));
    ok.setGeometry(20, 20, 80, 30);
    XUnRegularButton save(&window);
    save.SetButtonEx(skin, QStringLiteral("BTN_SAVE"), 5);
    save.setGeometry(120, 20, 120, 34);
    XUnRegularButton pause(&window);
    pause.SetButtonEx(skin, QStringLiteral("BTN_PAUSE"), 5);
    pause.setGeometry(260, 20, 120, 34);
    pause.SetEnabled(false);
    XBmpStyleButton del(&window);
    del.SetButtonEx(skin, QStringLiteral("BTN_DELETE"), 5);
    del.setGeometry(400, 20, 105, 30);
    del.SetEnabled(false);
    // grab() renders the window together with its children, although it was never shown.
    return window.grab().toImage();
}

// The file suffix decides the image format. Written paths go to standard output and failures to
// standard error; the result feeds the exit code in main.
bool Save(const QImage& image, const QDir& out, const char* name)
{
    const QString path = out.filePath(QString::fromLatin1(name));
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform plugin while it is constructed, so this must come first. A
    // value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has removed the options it knows from argc by now, so only the program's own
    // arguments are counted.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <installation folder> <output folder>\n", argv[0]);
        return 2;
    }
    const QString library = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Bitmap/1024_CH.dll"));
    const SkinHandle skin = LoadSkinLibrary(library);
    // The same file is opened twice for two purposes: the handle serves to load bitmaps, and the
    // resource registration lets their names be listed under ":/sheet".
    if (!skin || !QResource::registerResource(library, QStringLiteral("/sheet"))) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(library));
        return 1;
    }
    const QStringList names = QDir(QStringLiteral(":/sheet")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // The result isn't tested here; if the folder cannot be made, the first Save reports it.
    QDir().mkpath(out.path());
    bool ok = Save(Sheet(skin, names), out, "skin_sheet.png");
    // Save stands to the left of && so that the remaining pictures are still written after one has
    // failed.
    ok = Save(ButtonSheet(skin, names), out, "skin_buttons.png") && ok;
    ok = Save(LiveButtons(skin), out, "skin_live_buttons.png") && ok;
    ok = Save(HomeScreen(skin), out, "skin_home.png") && ok;
    ok = Save(DrillScreen(skin, "EN_LABEL_KEY_B", "EN_KEY_BACK_B", 192, true, 70), out, "skin_key_drill.png") && ok;
    ok = Save(DrillScreen(skin, "TEST_LABEL_NEIBU", "TEST_DANHANG_BACK", 90, false, 80), out, "skin_test_line.png") && ok;
    ok = Save(DrillScreen(skin, "EN_LABEL_KEY_E", "EN_KEY_BACK_E", 285, false, 80), out, "skin_key_senior.png") && ok;
    ok = Save(MessageBox(skin, 4, true), out, "skin_message_question.png") && ok;
    ok = Save(MessageBox(skin, 1, false), out, "skin_message_info.png") && ok;
    // The handle is passed to every function that builds a picture, so it is released only after
    // the last one.
    FreeSkinLibrary(skin);
    return ok ? 0 : 1;
}
