// The help file the build compiles into the installation folder, and the pages it is made of.
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString HelpSource()
{
    return qEnvironmentVariable("QUILLORA_SOURCE_DIR") + "/install/help/";
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages and files the help project compiles, from its [FILES] section.
QStringList ProjectFiles()
{
    QStringList files;
    bool inFiles = false;
    for (const QByteArray& raw : ReadAll(HelpSource() + "Quillora.hhp").split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith('['))
            inFiles = line.compare("[FILES]", Qt::CaseInsensitive) == 0;
        else if (inFiles && !line.isEmpty())
            files << line;
    }
    return files;
}

} // namespace

TEST(HelpFile, IsCompiledWithEveryPage)
{
    const QByteArray chm = ReadAll(qEnvironmentVariable("QUILLORA_INSTALL_DIR") + "/Quillora.chm");
    ASSERT_GT(chm.size(), 1000);
    EXPECT_TRUE(chm.startsWith("ITSF"));  // the compiled help format's signature
    const QStringList files = ProjectFiles();
    ASSERT_FALSE(files.isEmpty());
    EXPECT_TRUE(files.contains("index.html"));
    // The compiled file's directory names every file it holds.
    for (const QString& file : files)
        EXPECT_TRUE(chm.contains(("/" + file).toLatin1())) << file.toStdString();
}

TEST(HelpFile, EveryPageIsCompiledAndEveryLinkLeadsToOne)
{
    const QStringList files = ProjectFiles();
    const QSet<QString> listed(files.begin(), files.end());
    const QStringList pages = QDir(HelpSource()).entryList({"*.html"}, QDir::Files);
    ASSERT_FALSE(pages.isEmpty());
    const QRegularExpression link(R"(\b(?:href|value)="([^"#:]+\.(?:html|css))(#[^"]*)?")");
    for (const QString& page : pages) {
        EXPECT_TRUE(listed.contains(page)) << page.toStdString() << " is not in the project";
        const QString text = QString::fromUtf8(ReadAll(HelpSource() + page));
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QString target = m.captured(1);
            EXPECT_TRUE(listed.contains(target)) << page.toStdString() << " links to " << target.toStdString();
            // A link to a section that is not there opens the page at its top, away from
            // what the sentence sends the reader to.
            const QString section = m.captured(2).mid(1);
            if (!section.isEmpty()) {
                const QString anchors = QString::fromUtf8(ReadAll(HelpSource() + target));
                EXPECT_TRUE(anchors.contains("name=\"" + section + "\"") || anchors.contains("id=\"" + section + "\""))
                    << page.toStdString() << " links to the missing section " << target.toStdString() << "#"
                    << section.toStdString();
            }
        }
    }
    for (const char* table : {"toc.hhc", "index.hhk"}) {
        const QString text = QString::fromUtf8(ReadAll(HelpSource() + table));
        ASSERT_FALSE(text.isEmpty()) << table;
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            EXPECT_TRUE(listed.contains(target)) << table << " points to " << target.toStdString();
        }
    }
}
