// The placement test window: the offer's road into it, its frame, the key filter, judging and
// page turns, the status row, sounds, the missing-text report, Finish with its three answers,
// and the road a new learner takes. Set QUILLORA_SCREENSHOTS to a folder to keep pictures.
#include "placement_window_support.h"

#include "placement/DlgUr_IfBeginTest.h"
#include "placement/placementoffer.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/random.h"

#include <QDir>
#include <QInputMethodEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace {

// The text sits in a subfolder of T_Article on purpose, since a file lying directly in that root
// is not taken as a test text.
const QString kArticle = QStringLiteral("Data/English/T_Article/Adage/1.txt");

// Seven short paragraphs: five lines on the first page, two on the second.
const QByteArray kSevenLines = "Ab cd.\r\nef gh\r\nij\r\nkl\r\nmn\r\nop qr\r\nst\r\n";

// Does nothing unless the environment variable names a folder, which is created when it does not
// exist yet. The outcome of saving is ignored, so a picture that cannot be written fails no test.
void Shot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w->grab().toImage().save(QDir(folder).filePath(name));
}

// Answers the result dialog when it shows; keeps what it said.
struct SeenResult {
    // Stays false if the dialog never appears, so tests check it before relying on the other
    // fields.
    bool shown = false;
    QString result;
    QString suggestion;
    bool ownedByMain = false;
    // Whether the placement window was still loaded and visible while the result was on screen.
    bool placementBeneath = false;
    // Remains -1 when the placement window was not loaded at that moment, which no real progress
    // value can be mistaken for.
    int progress = -1;
};
// Call this before the step that opens the result, because the dialog is modal and the handler has
// to be waiting for it. The handler fills the returned object later, so the fields mean nothing
// until the dialog has been shown. Sharing ownership keeps the object alive for both the handler
// and the test.
std::shared_ptr<SeenResult> AnswerResult(Qt::Key key)
{
    auto seen = std::make_shared<SeenResult>();
    WhenModal<DlgUr_BeginTestResult>([seen, key](DlgUr_BeginTestResult* d) {
        seen->shown = true;
        seen->result = d->LabInfo1.text();
        seen->suggestion = d->LabInfo2.text();
        seen->ownedByMain = d->Owner() == FormInstance<Frm_Main>();
        // IsLoaded is asked first because FormInstance also serves to obtain a form that is not
        // loaded yet, and this look must not bring one into being.
        seen->placementBeneath = IsLoaded<Frm_BeginTest>() && FormInstance<Frm_BeginTest>()->isVisible();
        if (IsLoaded<Frm_BeginTest>())
            seen->progress = FormInstance<Frm_BeginTest>()->Progress;
        Shot(d, QStringLiteral("placement-result-dialog.png"));
        if (IsLoaded<Frm_BeginTest>()) {
            // The dialog over the window, as a person sees it.
            Frm_BeginTest* w = FormInstance<Frm_BeginTest>();
            QImage screen = w->grab().toImage();
            QPainter p(&screen);
            // Each grab holds just its own window, so the dialog is drawn at its offset from the
            // placement window's corner. A dialog at (400, 300) over a window at (0, 0) lands at
            // (400, 300) in the picture.
            p.drawImage(d->pos() - w->pos(), d->grab().toImage());
            p.end();
            const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOTS");
            if (!folder.isEmpty())
                screen.save(QDir(folder).filePath(QStringLiteral("placement-result-over-%1.png").arg(w->width())));
        }
        // Comes last: the key answers the dialog, and everything above has to be read while it is
        // still open.
        QTest::keyClick(d, key);
    });
    return seen;
}

} // namespace

// ---- the offer's road ------------------------------------------------------------------------

TEST_F(PlacementWindowTest, NoOrClosingTheOfferOpensNothing)
{
    Write(kArticle, kSevenLines);
    // Queued first, since the offer is modal and OfferPlacementTest does not come back until it
    // has been answered.
    QueueAction([] { QTest::keyClick(FormInstance<DlgUr_IfBeginTest>(), Qt::Key_Escape); });
    OfferPlacementTest(*FormInstance<Frm_Main>());
    EXPECT_FALSE(IsLoaded<Frm_BeginTest>());
    EXPECT_FALSE(IsLoaded<DlgUr_IfBeginTest>());
}

TEST_F(PlacementWindowTest, YesStartsAnEnglishRunOnARandomText)
{
    Write(kArticle, kSevenLines);
    Write("Data/English/Professional/Law/1.txt", "Law text\r\n");
    // Present only to be left out: the file list below must hold the two English texts and not
    // this one.
    Write("Data/Chinese/T_Article/C/1.txt", "\xc4\xe3\xba\xc3\r\n");
    // The two sound settings differ, so finding 2 in the window shows that the English one was
    // read.
    Write("Users/ann/setting.ini", "[Main]\r\nEnSound=2\r\nChSound=1\r\n");
    g_strUserName = QStringLiteral("ann");
    // A fixed seed makes the pick repeatable, yet the checks below accept either English text, so
    // they do not depend on which one the seed leads to.
    SeedRandom(3);
    QueueAction([] { QTest::keyClick(FormInstance<DlgUr_IfBeginTest>(), Qt::Key_Return); });
    OfferPlacementTest(*FormInstance<Frm_Main>());
    Settle();
    ASSERT_TRUE(IsLoaded<Frm_BeginTest>());
    Frm_BeginTest* w = FormInstance<Frm_BeginTest>();
    EXPECT_EQ(w->Owner(), FormInstance<Frm_Main>());
    EXPECT_TRUE(w->m_bEnglishTest);
    EXPECT_EQ(w->m_nSound, 2);
    ASSERT_EQ(w->m_strTestFiles.size(), 2) << "English texts only";
    EXPECT_TRUE(w->m_strTestFiles.contains(w->m_strTestFile));
    EXPECT_TRUE(w->PromptRTB.Text() == "Law text\r\n" || w->PromptRTB.Text().startsWith("Ab cd.\r\n"))
        << w->PromptRTB.Text().toStdString();
    EXPECT_TRUE(w->InputRTB.hasFocus());
}

TEST_F(PlacementWindowTest, NoTestDataIsReportedAndTheMainWindowShown)
{
    struct Case {
        const char* what;
        const char* path;
        QByteArray bytes;
    };
    // Three ways to have nothing to type: a file outside any subfolder, a file without bytes, and
    // a file holding nothing but spaces and line breaks. All must end in the same report.
    const Case cases[] = {
        {"no text at all", "Data/English/T_Article/loose.txt", "files in a root are no test texts"},
        {"an empty text", "Data/English/T_Article/Adage/1.txt", ""},
        {"a text of blank lines", "Data/English/T_Article/Adage/1.txt", "   \r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.path, c.bytes);
        // Hidden beforehand, so that finding it visible afterwards proves the report brought it
        // back.
        FormInstance<Frm_Main>()->Hide();
        // Must be armed before the start, which raises the message box.
        const auto message = AnswerNextMessage(true);
        Frm_BeginTest* w = FormInstance<Frm_BeginTest>();
        w->BeforeHandTest_Start(true);
        Settle();
        EXPECT_EQ(message->text, "There is no test data, data restoration, or re-installe Quillora.");
        EXPECT_FALSE(IsLoaded<Frm_BeginTest>());
        EXPECT_TRUE(FormInstance<Frm_Main>()->isVisible());
        // Clears the case's file so that the next case meets only its own.
        RemoveFile(install->dir.Path(c.path));
    }
}

// ---- frame ---------------------------------------------------------------------------------

TEST_F(PlacementWindowTest, FrameAndLayout)
{
    Write(kArticle, kSevenLines);
    Frm_BeginTest* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Quillora -- Speed Test");
    // Positions are checked against the window's own screen size and origin, not as absolute
    // numbers. The minimise and close buttons are measured from the right screen edge, the rest
    // from the origin.
    const int W = w->ScreenWidth;
    const int L = w->OriginX;
    const int T = w->OriginY;
    EXPECT_EQ(w->geometry(), QRect(0, 0, W, w->ScreenHeight));
    // These controls exist on the window but must not show during a placement test.
    for (QWidget* absent : std::initializer_list<QWidget*>{&w->BtnHelp, &w->BtnReturn, &w->labPromptMsg, &w->labLessonMsg})
        EXPECT_FALSE(absent->isVisible()) << absent->objectName().toStdString();
    EXPECT_TRUE(w->CommandButtons().empty());
    EXPECT_EQ(w->TabStrip().Count(), 0);
    EXPECT_EQ(w->btnMiniMize.pos(), QPoint(W - 105, 5));
    EXPECT_EQ(w->BtnClose.pos(), QPoint(W - 55, 5));
    EXPECT_EQ(w->XBtn_Finish.pos(), QPoint(L + 830, T + 650));
    EXPECT_GT(w->XBtn_Finish.width(), 0);
    EXPECT_EQ(w->PromptRTB.geometry(), QRect(L + 64, T + 93, 860, 230));
    EXPECT_EQ(w->InputRTB.geometry(), QRect(L + 64, T + 385, 860, 230));
    EXPECT_EQ(w->labTime.pos(), QPoint(L + 164, T + 24 + 13));
    EXPECT_EQ(w->labSpeed.pos(), QPoint(L + 370, T + 24 + 13));
    EXPECT_EQ(w->labVeracity.pos(), QPoint(L + 830, T + 24 + 13));
    EXPECT_EQ(w->picProgress.pos(), QPoint(L + 568, T + 24 + 18));
    // A disabled widget takes no keyboard or mouse input in Qt, so typing cannot end up in the
    // prompt.
    EXPECT_FALSE(w->PromptRTB.isEnabled());
    EXPECT_EQ(w->labSpeed.text(), "0WPM");
    EXPECT_EQ(w->labTime.text(), "0:00:00");
    EXPECT_EQ(w->labVeracity.text(), "0%");
    // The page: five lines, the first character marked, nothing typed.
    EXPECT_EQ(w->PromptRTB.Text(), "Ab cd.\r\nef gh\r\nij\r\nkl\r\nmn\r\n");
    EXPECT_TRUE(w->PromptRTB.CharMarked(0));
    EXPECT_EQ(w->m_strExpected, "A");
    // Opening the window does not start the timing; that waits for the first accepted key.
    EXPECT_FALSE(w->Clock.ClockRunning);
}

// ---- keys ----------------------------------------------------------------------------------

TEST(PlacementKeys, FilterInItsOrder)
{
    struct Case {
        const char* what;
        int key, shift;
        // The character due next in the text; "\r" stands for a line end.
        const char* expected;
        int sound;
        // The key code the filter hands back, which may differ from the one pressed; 0 means the
        // key is refused.
        int passes;
        // Whether the filter itself asks for a key click, apart from any sound that judging the
        // character brings.
        bool click;
    };
    const int Ctrl = CtrlMask;
    // The order of the rules shows where two of them meet. At a line end only Enter, Space and
    // Backspace get through, and Space comes out as Return. Where a space is due, Enter comes out
    // as Space instead. An input-method key at a line end is refused yet still clicks, so the
    // click is decided before the refusal. Ctrl+Space is refused even where a space is due.
    const Case cases[] = {
        {"a letter", 'A', 0, "a", 1, 'A', false},
        {"Enter where a space is due types a space", Vk::Return, 0, " ", 1, Vk::Space, false},
        {"Space at a line end types the line break", Vk::Space, 0, "\r", 1, Vk::Return, false},
        {"Enter at a line end", Vk::Return, 0, "\r", 1, Vk::Return, false},
        {"Backspace at a line end", Vk::Back, 0, "\r", 1, Vk::Back, false},
        {"a letter at a line end", 'A', 0, "\r", 1, 0, false},
        {"Enter elsewhere", Vk::Return, 0, "a", 1, 0, false},
        {"Space elsewhere", Vk::Space, 0, "a", 1, Vk::Space, false},
        {"Backspace elsewhere", Vk::Back, 0, "a", 1, Vk::Back, false},
        {"Ctrl+V", 'V', Ctrl, "a", 1, 0, false},
        {"Ctrl+Space", Vk::Space, Ctrl, " ", 1, 0, false},
        {"Insert", Vk::Insert, 0, "a", 1, 0, false},
        {"Delete", Vk::Delete, 0, "a", 1, 0, false},
        {"Tab", Vk::Tab, 0, "a", 1, 0, false},
        {"Page Up", 33, 0, "a", 1, 0, false},
        {"Page Down", 34, 0, "a", 1, 0, false},
        {"End", 35, 0, "a", 1, 0, false},
        {"Home", 36, 0, "a", 1, 0, false},
        {"Left", 37, 0, "a", 1, 0, false},
        {"Down", 40, 0, "a", 1, 0, false},
        {"an input-method key, sounds on", Vk::ProcessKey, 0, "a", 1, Vk::ProcessKey, true},
        {"an input-method key, sounds off", Vk::ProcessKey, 0, "a", 0, Vk::ProcessKey, false},
        {"an input-method key, notes", Vk::ProcessKey, 0, "a", 2, Vk::ProcessKey, false},
        {"an input-method key at a line end", Vk::ProcessKey, 0, "\r", 1, 0, true},
        {"Pause reaches the clock", Vk::Pause, 0, "a", 1, Vk::Pause, false},
        {"Shift reaches the clock", 16, 1, "a", 1, 16, false},
        {"Shift at a line end", 16, 1, "\r", 1, 0, false},
    };
    for (const Case& c : cases) {
        const PlacementKey k = FilterPlacementKey(c.key, c.shift, true, QString::fromLatin1(c.expected), c.sound);
        EXPECT_EQ(k.nKeyCode, c.passes) << c.what;
        EXPECT_EQ(k.bKeySound, c.click) << c.what;
    }
    // The same letter passes in the first row of the table; only the third argument differs here.
    EXPECT_EQ(FilterPlacementKey('A', 0, false, "a", 1).nKeyCode, 0) << "no text, no key";
}

TEST_F(PlacementWindowTest, RefusedKeysTypeNothing)
{
    Write(kArticle, kSevenLines);
    Frm_BeginTest* w = Open();
    ASSERT_NE(w, nullptr);
    Key(w, Qt::Key_V, Qt::ControlModifier);
    Key(w, Qt::Key_Tab);
    Key(w, Qt::Key_Right);
    Key(w, Qt::Key_Insert);
    Key(w, Qt::Key_Return);  // a letter is due
    EXPECT_EQ(w->InputRTB.Text(), "");
    // The clock must start with typing that counts, so keys the filter turns away may not set it
    // going.
    EXPECT_FALSE(w->Clock.ClockRunning) << "refused keys start nothing";
    EXPECT_TRUE(m_played.empty());
}

TEST_F(PlacementWindowTest, InputMethodTextIsTypedAndJudged)
{
    // A dead key and Space compose the apostrophe the text asks for, which comes as the key that
    // types it; Chinese text is judged wrong like any other character; at a line end an input
    // method's text types nothing.
    struct Case {
        const char* what;
        // Typed as ordinary keys to bring the caret to the place where the commit arrives.
        const char* typedFirst;
        QString commit;
        const char* input;
        // Totals for the whole case, including the characters typed before the commit.
        int typed, right;
        // Sounds of the commit alone, because the list is cleared just before it is sent.
        std::vector<QString> played;
    };
    // In the second case d is right and the two committed characters are wrong, which makes 3
    // typed and 1 right, with one key click followed by an error sound for each wrong character.
    // In the third case the ten characters of "don't stop" are already typed and the commit adds
    // nothing, though the click is still heard.
    const Case cases[] = {
        {"a composed apostrophe", "don", "'", "don'", 4, 4, {"Type.WAV"}},
        {"Chinese text", "d", QString::fromUtf8("你好"), "d你好", 3, 1, {"Type.WAV", "Error.wav", "Error.wav"}},
        {"at a line end", "don't stop", QString::fromUtf8("你"), "don't stop", 10, 10, {"Type.WAV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(kArticle, "don't stop\r\nnow\r\n");
        Frm_BeginTest* w = Open();
        ASSERT_NE(w, nullptr);
        Keys(w, QString::fromLatin1(c.typedFirst));
        m_played.clear();
        QInputMethodEvent commit;
        commit.setCommitString(c.commit);
        // Sent straight to the input box, so no input method has to be installed on the machine
        // running the test.
        QApplication::sendEvent(&w->InputRTB, &commit);
        QApplication::processEvents();
        EXPECT_EQ(w->InputRTB.Text(), QString::fromUtf8(c.input));
        EXPECT_EQ(w->m_nTypedCount, c.typed);
        EXPECT_EQ(w->m_nRightCount, c.right);
        EXPECT_EQ(m_played, c.played);
        Unload(w);
        Settle();
    }
}

TEST_F(PlacementWindowTest, ShiftAndPauseStartTheClockAndPauseStopsIt)
{
    Write(kArticle, kSevenLines);
    Frm_BeginTest* w = Open();
    ASSERT_NE(w, nullptr);
    Key(w, Qt::Key_Shift);
    EXPECT_TRUE(w->Clock.ClockRunning);
    Key(w, Qt::Key_Pause);
    EXPECT_FALSE(w->Clock.ClockRunning);
    Key(w, Qt::Key_Pause);
    EXPECT_TRUE(w->Clock.ClockRunning) << "the first accepted key starts a stopped clock, Pause too";
    // Moves the test's own time forward. The earlier stretch between Shift and Pause took no time
    // at all, so the clock must hold exactly these 4 seconds.
    m_now += 4;
    w->btnMiniMize.Click();
    EXPECT_FALSE(w->Clock.ClockRunning) << "minimising stops it";
    EXPECT_DOUBLE_EQ(w->Clock.Seconds(), 4);
    FormInstance<Frm_Main>()->Restore();
    Settle();
}

// ---- judging -------------------------------------------------------------------------------

TEST_F(PlacementWindowTest, JudgingColoursCountsAndTurnsThePage)
{
    Write(kArticle, kSevenLines);
    Frm_BeginTest* w = Open();
    ASSERT_NE(w, nullptr);
    Keys(w, "ab");  // A is wrong by its case
    // The capital A was due, so the small a counts as typed but not as right, and b counts as
    // both.
    EXPECT_EQ(w->m_nTypedCount, 2);
    EXPECT_EQ(w->m_nRightCount, 1);
    EXPECT_EQ(w->PromptRTB.CharColor(0), QColor(255, 0, 0));
    EXPECT_EQ(w->InputRTB.CharColor(0), QColor(255, 0, 0));
    EXPECT_EQ(w->PromptRTB.CharColor(1), QColor(177, 177, 177));
    EXPECT_FALSE(w->PromptRTB.CharMarked(1));
    // The mark always sits on the next character to type: two are typed, so it has moved from 0 to
    // 2.
    EXPECT_TRUE(w->PromptRTB.CharMarked(2));

    // Backspace blackens and un-marks; the counts keep what was typed.
    Key(w, Qt::Key_Backspace);
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(w->InputRTB.Text(), "");
    // Correcting does not wipe out a mistake: the totals only grow, and the retyped characters are
    // added on top of them.
    EXPECT_EQ(w->m_nTypedCount, 2);
    EXPECT_EQ(w->m_nRightCount, 1);
    EXPECT_EQ(w->PromptRTB.CharColor(0), QColor(Qt::black));
    EXPECT_EQ(w->PromptRTB.CharColor(1), QColor(Qt::black));
    EXPECT_TRUE(w->PromptRTB.CharMarked(0));
    EXPECT_FALSE(w->PromptRTB.CharMarked(2));

    // Enter where a space is due types the space; at the line end Space types CR LF, counted
    // as two characters.
    Keys(w, "Ab");
    Key(w, Qt::Key_Return);
    Keys(w, "cd.");
    EXPECT_EQ(w->m_strExpected, "\r");
    Key(w, Qt::Key_X);
    EXPECT_EQ(w->InputRTB.Text(), "Ab cd.") << "only Enter, Space and Backspace at a line end";
    Key(w, Qt::Key_Space);
    EXPECT_EQ(w->InputRTB.Text(), "Ab cd.\r\n");
    // "Ab cd." has six characters and the line end adds CR and LF, eight in all, on top of the two
    // from the first attempt.
    EXPECT_EQ(w->m_nTypedCount, 2 + 8);
    EXPECT_EQ(w->m_nRightCount, 1 + 8);

    // The rest of the page; the page turns when its last line end is typed.
    Keys(w, "ef gh\rij\rkl\rmn\r");
    // In the text given to Keys a "\r" presses the line end. The fifth one completes the page, so
    // the prompt now holds the last two lines.
    EXPECT_EQ(w->PromptRTB.Text(), "op qr\r\nst\r\n");
    EXPECT_EQ(w->InputRTB.Text(), "");
    // The caret counts from the start of the page, so it goes back to 0 when the page turns.
    EXPECT_EQ(w->m_text.m_nCaretPos, 0);
    EXPECT_EQ(w->m_text.m_nPageFirstWord, 12) << "eight words and five paragraphs";
    EXPECT_EQ(w->m_text.GetTypedWordCount(w->PromptRTB.Text()), 8) << "Ab cd . ef gh ij kl mn";
    EXPECT_TRUE(w->PromptRTB.CharMarked(0));
    // The page's five lines hold 8, 7, 4, 4 and 4 characters with their line ends, 27 together.
    // The total runs on across pages and still includes the first two.
    EXPECT_EQ(w->m_nTypedCount, 2 + 27);
}

// A word wider than the box stays whole on its line, and wrong letters can make a typed line
// wider than the prompt's: the character to type and the caret stay inside their boxes, and the
// next line shows from its start again.
TEST_F(PlacementWindowTest, TheCaretAndTheCharacterToTypeStayInSight)
{
    struct Case {
        const char* what;
        QString text;
        bool wrongWide;  // each letter typed as a W, else all typed right
        // Leaving a few letters keeps the caret inside the long word, where the prompt has to be
        // scrolled. With 0 the character to type is the line end itself.
        int leftUntyped; // characters of the first line left untyped
    };
    const Case cases[] = {
        {"a word wider than the box, typed right",
         QStringLiteral("Supercalifragilisticexpialidocious").repeated(3) + " is long.", false, 3},
        {"narrow letters typed as wide wrong ones", QStringLiteral("if it is ill it is still in it till it is lit ").repeated(4),
         true, 0},
    };
    // True when the stretch between two character positions lies inside the box's margins, with
    // two pixels to spare on the right. A character runs from its position to the next; the caret
    // is tested with both ends the same.
    const auto inSight = [](const RichTextBox& box, int from, int to) {
        return box.CharX(from) >= RichTextBox::kMargin && box.CharX(to) + 2 <= box.width() - RichTextBox::kMargin;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second paragraph gives the page a further line, so finishing the first line moves
        // the caret down and does not end the text.
        Write(kArticle, (c.text + "\r\nNext.\r\n").toLatin1());
        Frm_BeginTest* w = Open();
        ASSERT_NE(w, nullptr);
        // The first line as the prompt laid it out, which may be shorter than the paragraph it
        // comes from.
        const QString line = w->PromptRTB.Text().section(QStringLiteral("\r\n"), 0, 0);
        QString typed = line.left(line.size() - c.leftUntyped);
        // Only small letters are swapped; the spaces stay, so they are still accepted where they
        // are due.
        if (c.wrongWide)
            typed.replace(QRegularExpression(QStringLiteral("[a-z]")), QStringLiteral("W"));
        Keys(w, typed);
        const int caret = w->m_text.m_nCaretPos;
        // Confirms that no key was refused; otherwise the positions checked below would point at
        // the wrong character.
        ASSERT_EQ(caret, typed.size());
        EXPECT_TRUE(w->PromptRTB.CharMarked(caret));
        EXPECT_TRUE(inSight(w->PromptRTB, caret, caret + 1)) << "the character to type";
        EXPECT_TRUE(inSight(w->InputRTB, caret, caret)) << "the caret";
        // Back to the line's start, which shows unmoved.
        for (int i = 0; i < caret; ++i)
            Key(w, Qt::Key_Backspace);
        EXPECT_EQ(w->InputRTB.Text(), "");
        // Deleting back to the start has to undo the sideways scroll as well, or the beginning of
        // the line would stay hidden.
        EXPECT_EQ(w->PromptRTB.ScrollX(), 0);
        EXPECT_EQ(w->InputRTB.ScrollX(), 0);
        // The whole line and its end: the next line shows from its start.
        Keys(w, typed + line.right(c.leftUntyped) + "\r");
        // The two extra positions are the CR and LF. A caret that has not gone back to 0 also
        // shows that the page did not turn.
        EXPECT_EQ(w->m_text.m_nCaretPos, line.size() + 2);
        EXPECT_EQ(w->PromptRTB.ScrollX(), 0);
        EXPECT_EQ(w->InputRTB.ScrollX(), 0);
        Unload(w);
        Settle();
    }
}

TEST_F(PlacementWindowTest, CharactersPastThePageAreDroppedWithIt)
{
    // Six lines of two letters: the first five fill a page with 5 times 4, or 20, characters, and
    // the sixth is left for the next page.
    Write(kArticle, "ab\r\ncd\r\nef\r\ngh\r\nij\r\nkl\r\n");
    Frm_BeginTest* w = Open();
    ASSERT_NE(w, nullptr);
    Keys(w, "ab\rcd\ref\rgh\rij");
    // Four complete lines make 16, and i and j bring it to 18, which leaves just the line end of
    // the page.
    EXPECT_EQ(w->m_nTypedCount, 18);
    // Several characters at once, as an input method's commit brings them, past the page end.
    w->InputRTB.SetText(w->InputRTB.Text() + "\r\nxy");
    EXPECT_EQ(w->m_nTypedCount, 20) << "the page's 20 characters, nothing beyond";
    EXPECT_EQ(w->m_nRightCount, 20);
    // The page has turned, so x and y, which came after its line end, must be neither counted nor
    // carried over to this text.
    EXPECT_EQ(w->PromptRTB.Text(), "kl\r\n");
    EXPECT_EQ(w->InputRTB.Text(), "") << "what came past the page went with it";
}

TEST_F(PlacementWindowTest, InputMethodTextPastThePageIsDroppedWithIt)
{
    Write(kArticle, "ab\r\ncd\r\nef\r\ngh\r\nij\r\nkl\r\n");
    Frm_BeginTest* w = Open();
    ASSERT_NE(w, nullptr);
    // Delivers a whole string in one event, unlike Keys, so one commit can run across the end of a
    // page.
    const auto commit = [w](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(&w->InputRTB, &event);
        QApplication::processEvents();
    };
    Keys(w, "ab\rcd\ref\rgh\r");
    // i and j right, x and y on the page's line end, z past it.
    commit("ijxyz");
    // A commit that begins at a line end types nothing, but this one begins two letters earlier
    // and runs through it. The letters x and y take the places of CR and LF, which completes the
    // page, and z is dropped.
    EXPECT_EQ(w->PromptRTB.Text(), "kl\r\n");
    EXPECT_EQ(w->InputRTB.Text(), "") << "nothing of it on the next page";
    EXPECT_EQ(w->m_nTypedCount, 20);
    // All 16 earlier characters plus i and j are right; x and y were typed in place of the line
    // end and count as wrong.
    EXPECT_EQ(w->m_nRightCount, 18);
    EXPECT_EQ(w->m_text.m_nCaretPos, 0);

    // The same at the end of the text: what comes after it types nothing.
    const auto seen = AnswerResult(Qt::Key_Escape);
    commit("klxyq");
    EXPECT_EQ(w->InputRTB.Text(), "");
    // The last line adds k, l and two characters on its line end, so 20 becomes 24, and q is left
    // out.
    EXPECT_EQ(w->m_nTypedCount, 24);
    Settle();
    EXPECT_TRUE(seen->shown);
}

// ---- status --------------------------------------------------------------------------------

TEST_F(PlacementWindowTest, StatusRowSecondsAndProgress)
{
    Write(kArticle, kSevenLines);
    Frm_BeginTest* w = Open();
    ASSERT_NE(w, nullptr);
    Keys(w, "Ab cd. ");
    struct Step {
        // Measured from the moment the keys above were typed, as the test's time does not move
        // while they are.
        double at;  // seconds since the first key
        const char* time;
        const char* speed;
    };
    // Tokens typed: Ab, cd and the full stop (the line end is typed with Space above).
    const Step steps[] = {{0.5, "0:00:01", "180WPM"}, {2.5, "0:00:02", "90WPM"}, {3.5, "0:00:04", "45WPM"}};
    const double start = m_now;
    for (const Step& s : steps) {
        m_now = start + s.at;
        // Speed is the three words times 60, divided by the seconds shown. Half a second is raised
        // to 1 and gives 180. The exact halves go to the even second: 2.5 shows as 2 and gives 90,
        // 3.5 shows as 4 and gives 45.
        w->UpdateArticleStatus(false);
        EXPECT_EQ(w->labTime.text(), s.time) << s.at;
        EXPECT_EQ(w->labSpeed.text(), s.speed) << s.at;
    }
    EXPECT_EQ(w->labVeracity.text(), "100%");
    // The 500 ms timer refreshes the row while the clock runs.
    m_now = start + 5;
    // Waits longer than one timer period without calling the update, so the new figures can only
    // come from the timer. Three words in 5 seconds make 36.
    QTest::qWait(700);
    EXPECT_EQ(w->labTime.text(), "0:00:05");
    EXPECT_EQ(w->labSpeed.text(), "36WPM");
    Keys(w, "x");  // wrong on e
    w->UpdateArticleStatus(false);
    // 8 out of 9 is 88.9 percent, so the figure is cut off and not rounded up to 89.
    EXPECT_EQ(w->labVeracity.text(), "88%") << "8 of 9 characters right";
    // Takes the wrong character out again, so that the rest of the text lines up with what is due.
    Key(w, Qt::Key_Backspace);

    // Progress rises with every refresh and ends at 100 with the text.
    int last = w->Progress;
    // Armed before the loop, because the last character opens the modal result from inside Keys.
    const auto result = AnswerResult(Qt::Key_Escape);
    const QString rest = "ef gh\rij\rkl\rmn\rop qr\rst\r";
    for (const QChar c : rest) {
        Keys(w, QString(c));
        // Escape in the result closes the placement window during the last Keys call. From then on
        // w must not be touched, so the loop leaves before the update.
        if (!IsLoaded<Frm_BeginTest>())
            break;
        w->UpdateArticleStatus(false);
        EXPECT_GE(w->Progress, last);
        EXPECT_LE(w->Progress, 100);
        last = w->Progress;
    }
    Settle();
    EXPECT_TRUE(result->shown) << "the last character opens the result";
    // Recorded by the handler while the dialog was open; by now the window that held the progress
    // is gone.
    EXPECT_EQ(result->progress, 100);
    EXPECT_LE(last, 100);
}

TEST_F(PlacementWindowTest, SoundsOnlyForTheClickSetting)
{
    struct Case {
        const char* setting;
        std::vector<QString> played;
    };
    // Only the value 1 gives sounds in this window. A Chinese setting of 1 on its own leaves the
    // English test silent.
    const Case cases[] = {
        {"[Main]\r\nEnSound=1\r\n", {"Type.WAV", "Error.wav"}},
        {"[Main]\r\nEnSound=0\r\n", {}},
        {"[Main]\r\nEnSound=2\r\n", {}},
        {"[Main]\r\nChSound=1\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Write(kArticle, kSevenLines);
        // Has to be in place before the window opens, so that the run picks it up.
        Write("Users/setting.ini", c.setting);
        Frm_BeginTest* w = Open();
        ASSERT_NE(w, nullptr);
        m_played.clear();
        // A is right and x stands where b is due, so one ordinary and one error sound are expected
        // when sounds are on.
        Keys(w, "Ax");
        EXPECT_EQ(m_played, c.played);
        Unload(w);
        Settle();
    }
}

// ---- finishing -----------------------------------------------------------------------------

TEST_F(PlacementWindowTest, FinishComputesTheFiguresOfThatMoment)
{
    Write(kArticle, kSevenLines);
    Frm_BeginTest* w = Open();
    ASSERT_NE(w, nullptr);
    // The first key starts the clock, so the 0.4 seconds that follow are the whole typing time.
    Keys(w, "Ab cd");
    m_now += 0.4;  // before the first refresh
    Keys(w, ". ");
    const auto seen = AnswerResult(Qt::Key_Escape);
    // Nothing has refreshed the status row since the typing, so Finish has to work out the figures
    // itself and not take them from the labels.
    w->XBtn_Finish.Click();
    Settle();
    ASSERT_TRUE(seen->shown);
    EXPECT_TRUE(seen->ownedByMain);
    EXPECT_TRUE(seen->placementBeneath);
    // Ab cd . in 1 second (0.4 s raised to 1), all 8 right.
    EXPECT_EQ(seen->result, "Result:\n\n    Speed180   Correct Rate100%");
    // Escape in the result means Home, which closes the placement window and leaves the main
    // window showing.
    EXPECT_FALSE(IsLoaded<Frm_BeginTest>()) << "Home";
    EXPECT_TRUE(FormInstance<Frm_Main>()->isVisible());
}

TEST_F(PlacementWindowTest, AcceptOpensTheSuggestion)
{
    Write(kArticle, "a b c d e f g h\r\n");
    Write("GameJunior/gamejunior", "#!/bin/sh\n");
    Write("GameSenior/gamesenior", "#!/bin/sh\n");
    for (const char* game : {"GameJunior/gamejunior", "GameSenior/gamesenior"})
        QFile::setPermissions(install->dir.Path(game), QFile::ReadOwner | QFile::ExeOwner);
    struct Case {
        // Three words give 180 divided by this as the speed: 30, 12, 6, 4, 3 and 2 seconds make 6,
        // 15, 30, 45, 60 and 90 words a minute.
        double seconds;  // for three words, all right
        // Serves only as a label when a case fails; what must open is given by the next field.
        int module;
        const char* opens;
    };
    const Case cases[] = {{30, 0, ""},          {12, 1, "Stand-in 0"},  {6, 2, "Stand-in 2"},
                          {4, 3, "Stand-in 3"}, {3, 11, "gamejunior"}, {2, 12, "gamesenior"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        // Each pass must see only its own launches, since the cases share one fixture.
        m_launched.clear();
        Frm_BeginTest* w = Open();
        ASSERT_NE(w, nullptr);
        Keys(w, "a b c ");
        m_now += c.seconds;
        const auto seen = AnswerResult(Qt::Key_Return);
        w->XBtn_Finish.Click();
        Settle();
        ASSERT_TRUE(seen->shown);
        // The expected text is worked out from the same speed at 100 percent, so this checks the
        // figures handed to the dialog and not the wording of the suggestion.
        EXPECT_EQ(seen->suggestion, DlgUr_BeginTestResult::SuggestionText(180 / static_cast<float>(c.seconds), 100));
        EXPECT_FALSE(IsLoaded<Frm_BeginTest>()) << "Accept closes the placement window";
        const QString opens = QString::fromLatin1(c.opens);
        const bool drill = opens.startsWith("Stand-in");
        // Stays null if the expected window did not open. Each lookup below asks IsLoaded first,
        // so that the test does not create the very window it is looking for.
        Form* opened = nullptr;
        if (opens == "Stand-in 0" && IsLoaded<StandInModule<0>>())
            opened = FormInstance<StandInModule<0>>();
        if (opens == "Stand-in 2" && IsLoaded<StandInModule<2>>())
            opened = FormInstance<StandInModule<2>>();
        if (opens == "Stand-in 3" && IsLoaded<StandInModule<3>>())
            opened = FormInstance<StandInModule<3>>();
        if (drill) {
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->Owner(), FormInstance<Frm_Main>());
            EXPECT_TRUE(opened->isVisible());
            // Closed before the next case, which would otherwise find this window still loaded.
            Unload(opened);
            Settle();
        } else {
            EXPECT_FALSE(IsLoaded<StandInModule<0>>() || IsLoaded<StandInModule<2>>() || IsLoaded<StandInModule<3>>());
        }
        // A suggestion leads either to a drill window or to a launched program, so the launch list
        // must stay empty for drills and for the case that opens nothing.
        if (!drill && !opens.isEmpty()) {
            ASSERT_EQ(m_launched.size(), 1u);
            EXPECT_TRUE(m_launched[0].endsWith(opens)) << m_launched[0].toStdString();
        } else {
            EXPECT_TRUE(m_launched.empty());
        }
    }
}

TEST_F(PlacementWindowTest, AgainStartsAfreshAndAFailingAgainCloses)
{
    Write(kArticle, kSevenLines);
    Frm_BeginTest* w = Open();
    ASSERT_NE(w, nullptr);
    Keys(w, "Ab cd. ");
    m_now += 3;
    w->UpdateArticleStatus(false);
    // Makes sure there are figures to clear; otherwise the zeros expected after Again would prove
    // nothing.
    EXPECT_NE(w->labSpeed.text(), "0WPM");
    WhenModal<DlgUr_BeginTestResult>([](DlgUr_BeginTestResult* d) { QTest::mouseClick(&d->XBtn_Again, Qt::LeftButton); });
    w->XBtn_Finish.Click();
    Settle();
    ASSERT_TRUE(IsLoaded<Frm_BeginTest>());
    // The result was the home screen's; the new run is typed here.
    EXPECT_EQ(QApplication::activeWindow(), w);
    // Focus has to be back in the input box, or the learner would have to click before typing the
    // new run.
    EXPECT_EQ(QApplication::focusWidget(), &w->InputRTB);
    EXPECT_EQ(w->labSpeed.text(), "0WPM");
    EXPECT_EQ(w->labTime.text(), "0:00:00");
    EXPECT_EQ(w->labVeracity.text(), "0%");
    EXPECT_EQ(w->Progress, 0);
    EXPECT_EQ(w->m_nTypedCount, 0);
    EXPECT_EQ(w->m_nRightCount, 0);
    EXPECT_FALSE(w->Clock.ClockRunning);
    EXPECT_EQ(w->InputRTB.Text(), "");
    EXPECT_TRUE(w->PromptRTB.Text().startsWith("Ab cd."));

    // The text is gone when Again looks for one: the no-data report, and the window closes.
    RemoveFile(install->dir.Path(kArticle));
    auto message = std::make_shared<SeenMessage>();
    // Both handlers are armed before Finish and each waits for its own dialog type. The result
    // shows first, and answering it with Again leads to this message, even though its handler is
    // set up earlier.
    WhenModal<Dlg_MessageBox>([message](Dlg_MessageBox* box) {
        message->text = box->LabMessageInfo.text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    WhenModal<DlgUr_BeginTestResult>([](DlgUr_BeginTestResult* d) { QTest::mouseClick(&d->XBtn_Again, Qt::LeftButton); });
    w->XBtn_Finish.Click();
    Settle();
    EXPECT_EQ(message->text, "There is no test data, data restoration, or re-installe Quillora.");
    // With no text to run, the window must not stay behind with the old one.
    EXPECT_FALSE(IsLoaded<Frm_BeginTest>());
}

TEST_F(PlacementWindowTest, CloseAndAltF4GoHome)
{
    Write(kArticle, kSevenLines);
    // The first pass uses the close button and the second Alt+F4; each needs a newly opened window
    // because the pass before has closed it.
    for (int way = 0; way < 2; ++way) {
        Frm_BeginTest* w = Open();
        ASSERT_NE(w, nullptr);
        // Hidden first, so that its being visible at the end is the work of the closing and not
        // left over from the start.
        FormInstance<Frm_Main>()->Hide();
        if (way == 0)
            w->BtnClose.Click();
        else
            Key(w, Qt::Key_F4, Qt::AltModifier);
        Settle();
        EXPECT_FALSE(IsLoaded<Frm_BeginTest>()) << way;
        EXPECT_TRUE(FormInstance<Frm_Main>()->isVisible()) << way;
    }
}

TEST_F(PlacementWindowTest, PicturesMidPageAndTheResultOverIt)
{
    const QByteArray text =
        "Typing well is a habit built one key at a time. Keep your eyes on the screen, let the fingers find "
        "their own way home, and the speed will come.\r\n"
        "Rest often, breathe, and never look down at the keys.\r\n"
        "Short drills each day beat one long drill a week.\r\n";
    Write(kArticle, text);
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        // The screen size is set before Open, because the window takes its width from the screen.
        SetTestScreenSize(size.width(), size.height());
        g_rcScreen = {0, 0, size.width() - 1, size.height()};
        Frm_BeginTest* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->width(), w->ScreenWidth);
        // A line of the prompt never runs past the box's text width.
        const QFontMetricsF metrics(w->PromptRTB.font());
        // Long paragraphs are broken into lines to fit the box, so each line is measured in the
        // prompt's own font and must stay below the text width.
        for (const QString& line : w->PromptRTB.Text().split("\r\n"))
            EXPECT_LT(metrics.horizontalAdvance(line), w->PromptRTB.TextWidth()) << line.toStdString();
        // "habot" has one wrong letter, so the picture shows a mistake in red among the right
        // characters.
        Keys(w, "Typing well is a habot built one key");
        m_now += 9;
        w->UpdateArticleStatus(false);
        Shot(w, QStringLiteral("placement-mid-page-%1.png").arg(size.width()));
        // Besides answering the dialog, this saves the result drawn over the window under a name
        // containing its width, so the two sizes do not overwrite each other's picture.
        const auto seen = AnswerResult(Qt::Key_Escape);
        w->XBtn_Finish.Click();
        Settle();
        EXPECT_TRUE(seen->shown);
    }
}
