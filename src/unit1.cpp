/*
 * Joins the Qt form to the program's rules, building the controls before connecting the edit
 * commands.
 */
#include "unit1.h"

#include "platform/bell.h"
#include "platform/edit_keys.h"
#include "platform/layout_reader.h"

TKreslenie* Kreslenie = nullptr;

TKreslenie::TKreslenie(const program::TFormDescription& layout) : layout_(layout) {}

void TKreslenie::LoadLayout() {
    program::TKreslenie& rules = *this;
    platform::ReadLayout(*this, rules, Published(), layout_);
    // Creates the object that EditCommands() dereferences, so it comes before both uses below.
    LayoutRead(clipboard_);
    EditCommands().Bell = platform::RingBell;
    platform::BindEditKeys(*this, EditCommands());
}
