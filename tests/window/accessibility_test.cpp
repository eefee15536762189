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

class Accessibility : public WindowTest {};

TEST_F(Accessibility, EveryToolHasANameAndADescriptionInSlovak) {
    std::vector<Spoken> found;
    Walk(QAccessible::queryAccessibleInterface(&Window()), found);
    const Spoken expected[] = {
        {"Kresliaca plocha",
         "Biela plocha 441 × 392 bodov; kreslí sa ťahaním myšou. Ctrl+Z vráti krok späť, Ctrl+Shift+Z alebo Ctrl+Y ho "
         "zopakuje, Ctrl+C skopíruje obrázok, Ctrl+V ho vloží",
         QAccessible::Client},
        // The tools stay down once chosen, so Qt reads them as toggles (check boxes).
        {"Pero", "Kreslenie voľnou rukou", QAccessible::CheckBox},
        {"Obdĺžnik", "Kreslí obdĺžnik ťahaním myšou", QAccessible::CheckBox},
        {"Čiara", "Kreslí rovnú čiaru ťahaním myšou", QAccessible::CheckBox},
        {"Elipsa", "Kreslí elipsu ťahaním myšou", QAccessible::CheckBox},
        {"Farba obrysu", "Farba pera pre čiary a obrysy", QAccessible::List},
        {"Farba výplne", "Farba výplne obdĺžnikov a elíps", QAccessible::List},
        {"Hrúbka pera", "Hrúbka pera v bodoch, od 15 do 50", QAccessible::Slider},
        {"Plná výplň", "Vzor výplne obdĺžnikov a elíps", QAccessible::RadioButton},
        {"Vodorovné šrafovanie", "Vzor výplne obdĺžnikov a elíps", QAccessible::RadioButton},
        {"Zvislé šrafovanie", "Vzor výplne obdĺžnikov a elíps", QAccessible::RadioButton},
        {"Mriežka", "Vzor výplne obdĺžnikov a elíps", QAccessible::RadioButton},
        {"Šikmé šrafovanie klesajúce", "Vzor výplne obdĺžnikov a elíps", QAccessible::RadioButton},
        {"Šikmé šrafovanie stúpajúce", "Vzor výplne obdĺžnikov a elíps", QAccessible::RadioButton},
        {"Guma", "Pero bude kresliť bielou", QAccessible::Button},
        {"Zmazať", "Vybieli celú kresliacu plochu", QAccessible::Button},
        {"15", "Hrúbka pera v bodoch", QAccessible::StaticText},
    };
    for (const Spoken& want : expected) {
        const auto match = std::find_if(found.begin(), found.end(), [&](const Spoken& s) { return s.Name == want.Name; });
        ASSERT_NE(match, found.end()) << "no accessible " << want.Name.toStdString();
        EXPECT_EQ(match->Description, want.Description) << want.Name.toStdString();
        EXPECT_EQ(match->Role, want.Role) << want.Name.toStdString();
    }
    // Each colour row is read by its name.
    const bool rowRead = std::any_of(found.begin(), found.end(), [](const Spoken& s) { return s.Name == "clMoneyGreen"; });
    EXPECT_TRUE(rowRead);
}

}  // namespace
}  // namespace kreslenie::testing
