#include "imehelpers.h"

#include "platform/inputmethod.h"

#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>

bool IsMsPinyinName(const QString& strImeName)
{
    static const QString namePart = QString::fromUtf8("微软拼音");
    return strImeName.contains(namePart, Qt::CaseSensitive);
}

QPoint CompositionWindowPosition(int nCaretX, int nCaretY, int nTextHeight)
{
    return {nCaretX + 2, nCaretY + 2 * nTextHeight};
}

bool g_bMsPinyin = false;

namespace {

QPointer<QWidget>& HookedBox()
{
    static QPointer<QWidget> box;
    return box;
}

} // namespace

QString GetCurrentImeName() { return CurrentInputMethodName().left(255); }

QString GetImeName(QWidget* hWnd)
{
    if (!hWnd)
        return {};
    return CurrentInputMethodName().left(63);
}

bool IsMsPinyinIme(QWidget* hWnd)
{
    g_bMsPinyin = IsMsPinyinName(GetImeName(hWnd));
    return g_bMsPinyin;
}

void HookImeWindow(QWidget* hWnd)
{
    if (!hWnd)
        return;
    if (HookedBox() && HookedBox() != hWnd)
        UnhookImeWindow();
    HookedBox() = hWnd;
    IsMsPinyinIme(hWnd);
    // The answer is asked again only when the input method changes: the caret is asked for at
    // every key, and asking the input method's name is a call to another process.
    static const QMetaObject::Connection refresh =
        QObject::connect(&InputMethodNotifier::Instance(), &InputMethodNotifier::Changed, [] {
            if (HookedBox())
                IsMsPinyinIme(HookedBox());
        });
    (void)refresh;
    QPointer<QWidget> box(hWnd);
    ReportCaretRectangle(hWnd, [box]() -> QRect {
        if (!box)
            return {};
        // The box's own caret, asked directly so the report does not come back here.
        const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        if (g_bMsPinyin)
            return caret;
        const int height = box->fontMetrics().height();
        const QPoint at = CompositionWindowPosition(caret.x(), caret.y(), height);
        // Input methods open their window under the reported rectangle: end it where the
        // composition window is to start.
        return QRect(at.x(), at.y() - caret.height(), 1, caret.height());
    });
}

void UnhookImeWindow()
{
    if (HookedBox())
        ReportCaretRectangle(HookedBox(), {});
    HookedBox() = nullptr;
}

QWidget* HookedImeWindow() { return HookedBox(); }
