#pragma once
// Shared pieces of the record-store tests: record bytes built straight from the file layouts,
// and an installation folder with a user folder and a fixed "today".
#include "frame/Globals.h"
#include "test_support.h"
#include "users/recorddate.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

inline QByteArray TrainingBytes(double day, float speed, float rate, const QByteArray& lesson,
                                qint16 style)
{
    QByteArray out(18, '\0');
    quint64 d;
    quint32 s, r;
    std::memcpy(&d, &day, 8);
    std::memcpy(&s, &speed, 4);
    std::memcpy(&r, &rate, 4);
    qToLittleEndian(d, out.data());
    qToLittleEndian(s, out.data() + 8);
    qToLittleEndian(r, out.data() + 12);
    qToLittleEndian(static_cast<quint16>(lesson.size()), out.data() + 16);
    out += lesson;
    char tail[2];
    qToLittleEndian(style, tail);
    out.append(tail, 2);
    return out;
}

inline QByteArray MistakeBytes(const QByteArray& word, qint16 amount)
{
    QByteArray out(2, '\0');
    qToLittleEndian(static_cast<quint16>(word.size()), out.data());
    out += word;
    char tail[2];
    qToLittleEndian(amount, tail);
    out.append(tail, 2);
    return out;
}

inline QByteArray FixtureBytes(const QString& name)
{
    QFile f(FixturePath(QStringLiteral("records/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 20 March 2023 is day 45005.
constexpr double kToday = 45005;

class RecordStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_strAppPath = m_dir.Root();
        m_dir.Write(QStringLiteral("Users/ann/.keep"), {});
        QFile::remove(m_dir.Path(QStringLiteral("Users/ann/.keep")));
        SetTestToday(QDate(2023, 3, 20));
    }
    void TearDown() override
    {
        SetTestToday(QDate());
        g_strAppPath.clear();
    }
    QString UserFile(const QString& name) const { return QStringLiteral("Users/ann/") + name; }
    void WriteUserFile(const QString& name, const QByteArray& bytes) const
    {
        m_dir.Write(UserFile(name), bytes);
    }
    QByteArray ReadUserFile(const QString& name) const { return m_dir.Read(UserFile(name)); }
    bool UserFileExists(const QString& name) const { return m_dir.Exists(UserFile(name)); }

    TempInstall m_dir;
};
