#pragma once
// Shared pieces of the personal records window tests: an installation folder with the built
// skin library and the user "ann", record and mistake files made from rows, the window opened
// on them, and answers to the confirmation boxes the window asks.
#include "frame/Dlg_MessageBox.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "records_test_support.h"
#include "users/FrmUr_Manage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <memory>
#include <vector>

struct RecordRow {
    double day;
    float speed;
    float rate;
    QByteArray lesson;
};

// The file of a range, newest first as the store saves it.
inline QByteArray RecordFileOf(const std::vector<RecordRow>& rows, qint16 range)
{
    QByteArray out;
    for (const RecordRow& r : rows)
        out += TrainingBytes(r.day, r.speed, r.rate, r.lesson, range);
    return out;
}

// n records, newest (day kToday) first, lessons "L0" (newest) to "L<n-1>".
inline std::vector<RecordRow> Records(int n, float speed = -1, float rate = -1)
{
    std::vector<RecordRow> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({kToday - i, speed < 0 ? 20.0f + i : speed, rate < 0 ? 90.0f - i : rate,
                        "L" + QByteArray::number(i)});
    return rows;
}

class ManageWindowTest : public RecordStoreTest {
protected:
    void SetUp() override
    {
        RecordStoreTest::SetUp();
        g_strUserName = QStringLiteral("ann");
        const QString skin = qEnvironmentVariable("QUILLORA_INSTALL_DIR") + QStringLiteral("/Bitmap/1024_CH.dll");
        ASSERT_TRUE(QFileInfo::exists(skin)) << "the built skin library";
        m_dir.Link(QStringLiteral("Bitmap/1024_CH.dll"), skin);
    }
    void TearDown() override
    {
        if (m_form && IsLoaded(m_form.data()))
            Unload(m_form.data());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_strUserName.clear();
        RecordStoreTest::TearDown();
    }

    FrmUr_Manage& Open()
    {
        m_form = FormInstance<FrmUr_Manage>();
        return *m_form;
    }

    void WriteRange(qint16 range, const std::vector<RecordRow>& rows)
    {
        WriteUserFile(range == 0 ? "RecordEN.Dat" : "RecordEX.Dat", RecordFileOf(rows, range));
    }
    void WriteMistakes(const std::vector<std::pair<QByteArray, qint16>>& keys)
    {
        QByteArray out;
        for (const auto& [word, amount] : keys)
            out += MistakeBytes(word, amount);
        WriteUserFile("MistakeEN.Dat", out);
    }

    // Answers the next message box with Yes or No and keeps what it asked.
    void AnswerNextMessage(bool yes)
    {
        m_asked.push_back(QString());
        const size_t slot = m_asked.size() - 1;
        QueueAction([this, yes, slot] {
            if (!IsLoaded<Dlg_MessageBox>())
                return;
            auto* box = FormInstance<Dlg_MessageBox>();
            m_asked[slot] = box->MessageText();
            box->SendKey(yes ? Vk::Return : Vk::Escape, 0);
        });
    }
    void ExpectAskedToConfirm() const
    {
        ASSERT_FALSE(m_asked.empty());
        EXPECT_EQ(m_asked.back(), "Are you sure? All the user's data will be deleted!");
    }

    QPointer<FrmUr_Manage> m_form;
    std::vector<QString> m_asked;
};
