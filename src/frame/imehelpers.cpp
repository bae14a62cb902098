#include "imehelpers.h"

bool IsMsPinyinName(const QString& strImeName)
{
    static const QString namePart = QString::fromUtf8("微软拼音");
    return strImeName.contains(namePart, Qt::CaseSensitive);
}

QPoint CompositionWindowPosition(int nCaretX, int nCaretY, int nTextHeight)
{
    return {nCaretX + 2, nCaretY + 2 * nTextHeight};
}
