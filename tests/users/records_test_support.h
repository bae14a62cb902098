#pragma once
// Shared pieces of the record-store tests: record bytes built straight from the file layouts,
// and an installation folder with a user folder and a fixed "today".
#include "frame/Globals.h"
#include "record_bytes.h"
#include "test_support.h"
#include "users/recorddate.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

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
