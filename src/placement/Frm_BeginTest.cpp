#include "placement/Frm_BeginTest.h"

#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "platform/random.h"

#include <cmath>

Frm_BeginTest::Frm_BeginTest() : LabText(this)
{
    LabText.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabText.setWordWrap(true);
    LabText.setAttribute(Qt::WA_TranslucentBackground);
}

void Frm_BeginTest::Form_Load()
{
    setWindowTitle(QStringLiteral("Quillora -- Typing Speed Test"));
    SetBackColor(QColor(233, 233, 233));
    const int W = g_rcScreen.Right - g_rcScreen.Left + 1;
    const int H = g_rcScreen.Bottom - g_rcScreen.Top;
    setGeometry(0, 0, W > 1 ? W : 1024, H > 0 ? H : 768);
    LabText.setGeometry(40, 60, width() - 80, height() - 120);
}

QStringList Frm_BeginTest::PlacementTexts(bool bEnglishTest)
{
    const QString language = bEnglishTest ? QStringLiteral("English") : QStringLiteral("Chinese");
    QStringList texts;
    for (const QString& kind : {QStringLiteral("Professional"), QStringLiteral("T_Article")}) {
        const QString root = g_strAppPath + QStringLiteral("Data\\") + language + QLatin1Char('\\') + kind + QLatin1Char('\\');
        for (const QString& folder : ListFolders(root))
            for (const QString& file : ListFiles(root + folder, QStringLiteral("*.txt")))
                texts.append(root + folder + QLatin1Char('\\') + file);
    }
    return texts;
}

void Frm_BeginTest::BeforeHandTest_Start(bool bEnglishTest)
{
    m_bEnglishTest = bEnglishTest;
    m_nSound = ProfileReadInt(UserSettingsFile(), QStringLiteral("Main"),
                              bEnglishTest ? QStringLiteral("EnSound") : QStringLiteral("ChSound"), 0);
    const QStringList texts = PlacementTexts(bEnglishTest);
    std::optional<QByteArray> bytes;
    if (!texts.isEmpty()) {
        const auto n = static_cast<qsizetype>(std::floor(UniformRandom() * static_cast<double>(texts.size())));
        m_strFileName = texts.at(qBound<qsizetype>(0, n, texts.size() - 1));
        bytes = ReadWholeFile(m_strFileName);
    }
    // A text with nothing to type is no better than a missing one.
    if (!bytes || FromAnsi(*bytes).trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("There is no test data, data restoration, or re-installe Quillora."),
                    QStringLiteral("Quillora"), IconInformation, ButtonsOk);
        if (IsLoaded(this))
            ReturnToMainWindow();
        return;
    }
    m_strText = FromAnsi(*bytes);
    m_strText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    LabText.setText(m_strText);
}

void Frm_BeginTest::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == Vk::Escape || (KeyCode == Vk::F4 && (Shift & AltMask))) {
        KeyCode = 0;
        ReturnToMainWindow();
    }
}

void Frm_BeginTest::ReturnToMainWindow()
{
    QPointer<Form> owner(Owner());
    Unload(this);
    if (owner && IsLoaded(owner.data()))
        owner->Show(Modeless, nullptr);
}
