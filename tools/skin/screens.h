#pragma once
// The large pictures of the skin: home screen, page labels with their tab strips, panels,
// record pages, hands, key caps and status icons.
#include <QImage>
#include <QString>

#include <vector>

// One tab of a page label: the six x values of its outline, for the y values 0, 0, 20, 40, 40,
// 20 (top left, top right, slant middle, bottom right, bottom left, left middle), its name and
// whether it is the page's own tab.
struct Tab {
    int x[6];
    QString name;
    bool own = false;
};
// A 994 x 43 page label. Tabs are painted from the last to the first, so that where two
// outlines overlap the lower-numbered tab is on top, as the windows' hit test decides.
QImage PageLabel(const std::vector<Tab>& tabs);
// A tab of the four-tab English strips, from its x0, x1, xm, x2 offsets.
Tab EnglishTab(int x0, int x1, int xm, int x2, const QString& name, bool own = false);

// The training panels, 994 x 661, and the placement test's panel.
enum class PanelKind { KeyJunior, KeySenior, Word, Line, Text, Coverage, Syllable };
QImage TrainingPanel(PanelKind kind);
QImage PlacementPanel();

QImage HomeBackground();          // "MAIN_BACK"
QImage RecordPage(bool overview); // "UR_ZONGHE_BACK" (overview) or a record page
QImage MistakePage();             // "UR_MISTAKEJIANWEI_BACK"
QImage HistogramBar();            // "Ur_histogram"
QImage TopListBack();             // "HIGHSCORE_BACK"

QImage Hands(bool lit);           // "HAND_CLEAR", "HAND_ON"
QImage KeyCap(bool lit);          // "ICON_KEY_NORMAL", "ICON_KEY_ON"
enum class StatusIcon { Time, Speed, Progress, Accuracy };
QImage StatusRowIcon(StatusIcon icon);
QImage ProgressBar(bool filled);

// Dialog chrome.
QImage DialogTitle();
QImage DialogEdge(const QString& name);
