/*
 * Builds, shows and evaluates the program's message box. ShowMessage has CreateMessage lay out the
 * box for one message, shows it modally, and turns the answer flag into 6 or 7 before unloading
 * it. The layout runs from the text outwards: the wrapped label's height decides the box's height,
 * which places the buttons, and icon and text are then centred in the space left. The button
 * handlers set the flag and hide the box.
 */
#include "Dlg_MessageBox.h"

#include "skinservices.h"

#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/resources.h"
#include "platform/skin.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

namespace {

// A run the line breaker may not break, such as a long folder name in a file's path, would be
// cut off at the label's edge: a run wider than the label gets a break opportunity between each
// two of its characters, and only there.
QString BreakableWithin(const QString& text, const QFont& font, int width)
{
    // The text is cut at the places where a line may break anyway, and each run is measured
    // without its outer spaces. A run that fits is copied unchanged. In a wider one a zero-width
    // space goes between neighbouring characters, so "abc" would get two. Splitting by grapheme
    // keeps a letter together with its combining marks. Empty text has no boundary and returns
    // empty.
    const QFontMetrics metrics(font);
    const QChar breakHere(0x200B);
    QString out;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    for (qsizetype to = lines.toNextBoundary(); to > 0; to = lines.toNextBoundary()) {
        const QString run = text.mid(from, to - from);
        from = to;
        if (metrics.horizontalAdvance(run.trimmed()) <= width) {
            out += run;
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
        qsizetype at = 0;
        for (qsizetype next = characters.toNextBoundary(); next > 0; next = characters.toNextBoundary()) {
            if (at > 0)
                out += breakHere;
            out += run.mid(at, next - at);
            at = next;
        }
    }
    return out;
}

} // namespace

std::int16_t ShowMessage(const QString& strMessage, const QString& strTitle, std::int16_t nIcon,
                         std::int16_t nButtons)
{
    auto* box = FormInstance<Dlg_MessageBox>();
    box->CreateMessage(strMessage, strTitle, nIcon, nButtons);
    box->Show(Modal, nullptr);
    // A box that is no longer loaded counts as not confirmed and gives 7. The answer is read
    // before Unload.
    const std::int16_t answer = IsLoaded(box) && box->GetReturnValue() ? 6 : 7;
    Unload(box);
    return answer;
}

int MessageBoxHeight(int Lh) { return Lh <= 50 ? 160 : Lh + 80; }

// One button is centred. With two, OK's left gap is repeated at the right of No, and with equal
// widths the middle gap matches too: in a box of 300 with buttons of 70, OK starts at 53.33 and No
// at 176.67, leaving 53.33 three times.
MessageButtonLefts MessageButtonPositions(int SW, int okWidth, int noWidth, int BtCount)
{
    if (BtCount != 2)
        return {(SW - okWidth) / 2.0, 0};
    const double ok = (SW - 2.0 * okWidth) / 3.0;
    return {ok, SW - ok - noWidth};
}

Dlg_MessageBox::Dlg_MessageBox()
    : ImgMessageInfo(this), LabMessageInfo(this), XBtnOK(this), XBtnCancel(this)
{
    setWindowTitle(QStringLiteral("Quillora"));
    // Messages carry file names as the learner spelt them: never read as markup.
    LabMessageInfo.setTextFormat(Qt::PlainText);
    LabMessageInfo.setWordWrap(true);
    LabMessageInfo.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabMessageInfo.setFont(MakeFont(QStringLiteral("宋体"), 9));
    LabMessageInfo.setAttribute(Qt::WA_TranslucentBackground);
    XBtnOK.Click = [this] { XBtnOK_Click(); };
    XBtnCancel.Click = [this] { XBtnCancel_Click(); };
}

void Dlg_MessageBox::CreateMessage(const QString& strMessage, const QString& strtitle,
                                   std::int16_t nFlage, std::int16_t BtCount)
{
    static const char* const kIcons[] = {"DLG_MESSAGE_INFORMATION", "DLG_MESSAGE_STOP",
                                         "DLG_MESSAGE_ERROR", "DLG_MESSAGE_QUESTION"};
    // Cleared first, so a kind outside 1 to 4 shows no icon rather than the one from an earlier
    // message.
    ImgMessageInfo.clear();
    if (nFlage >= 1 && nFlage <= 4)
        ImgMessageInfo.setPixmap(QPixmap::fromImage(LoadResourceBitmap(QString::fromLatin1(kIcons[nFlage - 1]))));

    // The label keeps its width and grows downwards with the wrapped text.
    m_strMessage = strMessage;
    m_strMessage.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The label gets the text with break points while m_strMessage stays without them. The font
    // must already be set, as the runs are measured with it.
    LabMessageInfo.setText(BreakableWithin(m_strMessage, LabMessageInfo.font(), 200));
    const int Lh = LabMessageInfo.heightForWidth(200);
    LabMessageInfo.resize(200, Lh);

    const int SW = 300;
    const int SH = MessageBoxHeight(Lh);
    resize(SW, SH);

    {
        const SkinHandle skin = LoadSkinLibrary(SkinLibraryPath());
        const QString okFace = BtCount == 2 ? QStringLiteral("BTN_YES") : QStringLiteral("BTN_OK");
        // A button is a quarter as wide as its face bitmap, the same rule the home screen uses for
        // its buttons.
        const int okWidth = SkinBitmapWidth(skin, okFace) / 4;
        const int noWidth = SkinBitmapWidth(skin, QStringLiteral("BTN_NO")) / 4;
        const MessageButtonLefts lefts = MessageButtonPositions(SW, okWidth, noWidth, BtCount);
        m_fOkLeft = lefts.fOk;
        m_fCancelLeft = lefts.fCancel;
        XBtnOK.resize(okWidth, SkinBitmapHeight(skin, okFace));
        const double top = SH - 45;
        if (BtCount == 2) {
            XBtnOK.SetButton(skin, okFace);
            XBtnCancel.resize(noWidth, SkinBitmapHeight(skin, QStringLiteral("BTN_NO")));
            XBtnCancel.SetButton(skin, QStringLiteral("BTN_NO"));
            XBtnCancel.move(qRound(m_fCancelLeft), qRound(top));
            XBtnCancel.show();
        } else {
            XBtnOK.SetButton(skin, okFace);
            XBtnCancel.hide();
        }
        XBtnOK.move(qRound(m_fOkLeft), qRound(top));
        FreeSkinLibrary(skin);
    }

    SkinDialog(*this, strtitle);
    // Read after SkinDialog, and after OK has been moved, because both positions below depend on
    // them. The icon is centred between title bar and buttons: with a box of 160 and a title bar
    // of 25 its top is (160 - 45 - 25 - 32) / 2 + 25 = 54.
    const int TB = ImgTitleBar.height();
    ImgMessageInfo.setGeometry(21, (SH - 45 - TB - 32) / 2 + TB, 32, 32);
    LabMessageInfo.move(75, (XBtnOK.y() - TB - Lh) / 2 + TB);
    // Closing the box by its title bar only hides it, so this starting value is what makes that
    // count as No.
    m_bAnswer = false;
}

void Dlg_MessageBox::DefaultButton_Click()
{
    if (XBtnCancel.isVisible() && focusWidget() == &XBtnCancel)
        XBtnCancel_Click();
    else
        XBtnOK_Click();
}

void Dlg_MessageBox::XBtnOK_Click()
{
    m_bAnswer = true;
    // Hidden, not unloaded, so that ShowMessage can still read the answer from the box.
    Hide();
}

void Dlg_MessageBox::XBtnCancel_Click()
{
    m_bAnswer = false;
    Hide();
}
