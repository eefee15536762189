#include <QAbstractButton>
#include <QAccessible>

#include "window_fixture.h"

namespace kreslenie::testing {
namespace {

struct Spoken {
    QString Name, Description;
    QAccessible::Role Role;
};

// Everything a screen reader can reach from the window, walked through Qt's accessibility tree.
void Walk(QAccessibleInterface* node, std::vector<Spoken>& found) {
    if (!node) return;
    found.push_back({node->text(QAccessible::Name), node->text(QAccessible::Description), node->role()});
    for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), found);
}

const QString kAreaDescription = "Biela plocha 441 × 392 bodov; kreslí sa ťahaním myšou. Ctrl+Z vráti krok späť, Ctrl+Shift+Z alebo "
                                 "Ctrl+Y ho zopakuje, Ctrl+C skopíruje obrázok, Ctrl+V ho vloží";

class Accessibility : public WindowTest {};

// A person who says the word they see reaches the control: each captioned control is named by
// its caption; the descriptions, in Slovak, explain. The window is a frame that names itself
// and says what its drawing area is and which keys work.
TEST_F(Accessibility, NamesAreTheCaptionsAndTheWindowSaysWhatItIs) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&Window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Kreslenie");
    EXPECT_EQ(window->text(QAccessible::Description), kAreaDescription);

    std::vector<Spoken> found;
    Walk(window, found);
    const Spoken expected[] = {
        {"Kresliaca plocha", kAreaDescription, QAccessible::Client},
        // The tools stay down once chosen, so Qt reads them as toggles (check boxes).
        {"Pero", "Kreslenie voľnou rukou", QAccessible::CheckBox},
        {"Obdlznik", "Obdĺžnik: kreslí obdĺžnik ťahaním myšou", QAccessible::CheckBox},
        {"ciara", "Čiara: kreslí rovnú čiaru ťahaním myšou", QAccessible::CheckBox},
        {"Elipsa", "Kreslí elipsu ťahaním myšou", QAccessible::CheckBox},
        {"Farba obrysu", "Farba pera pre čiary a obrysy", QAccessible::List},
        {"Farba výplne", "Farba výplne obdĺžnikov a elíps", QAccessible::List},
        {"Hrúbka pera", "Hrúbka pera v bodoch, od 15 do 50", QAccessible::Slider},
        {"Solid", "Plná výplň obdĺžnikov a elíps", QAccessible::RadioButton},
        {"Horizontal", "Vodorovné šrafovanie obdĺžnikov a elíps", QAccessible::RadioButton},
        {"Vertical", "Zvislé šrafovanie obdĺžnikov a elíps", QAccessible::RadioButton},
        {"Cross", "Mriežka v obdĺžnikoch a elipsách", QAccessible::RadioButton},
        {"Diagonal", "Šikmé šrafovanie obdĺžnikov a elíps, klesajúce", QAccessible::RadioButton},
        {"Diagonal2", "Šikmé šrafovanie obdĺžnikov a elíps, stúpajúce", QAccessible::RadioButton},
        {"guma", "Guma: pero bude kresliť bielou", QAccessible::Button},
        {"zmaz", "Zmazať: vybieli celú kresliacu plochu", QAccessible::Button},
        {"15", "Hrúbka pera v bodoch", QAccessible::StaticText},
    };
    for (const Spoken& want : expected) {
        const auto match = std::find_if(found.begin(), found.end(), [&](const Spoken& s) { return s.Name == want.Name; });
        ASSERT_NE(match, found.end()) << "no accessible " << want.Name.toStdString();
        EXPECT_EQ(match->Description, want.Description) << want.Name.toStdString();
        EXPECT_EQ(match->Role, want.Role) << want.Name.toStdString();
    }
    // Whatever the table above says, every caption begins its control's name.
    for (const QAbstractButton* button : Window().findChildren<QAbstractButton*>()) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(const_cast<QAbstractButton*>(button));
        EXPECT_TRUE(node->text(QAccessible::Name).startsWith(button->text())) << button->text().toStdString();
    }
    // Each colour row is read by its name.
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const Spoken& s) { return s.Name == "clMoneyGreen"; }));
}

// The width label is named by the width it shows, whichever it shows.
TEST_F(Accessibility, TheWidthLabelIsNamedByItsWidth) {
    Widget(Window().TrackBar1)->setFocus();
    QTest::keyClick(Widget(Window().TrackBar1), Qt::Key_End);
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(Widget(Window().Label1));
    EXPECT_EQ(label->text(QAccessible::Name), "50");
}

}  // namespace
}  // namespace kreslenie::testing
