#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "program/events.h"
#include "program/layout.h"

namespace program {

// What a window class makes known by name to its layout: its control fields and its handlers.
// A platform makes each control the layout names, stores it through the field of that name, and
// binds each event the layout names to the handler it names.
template <class Form>
struct TPublished {
    using THandler = std::variant<void (Form::*)(TObject*),
                                  void (Form::*)(TObject*, TMouseButton, TShiftState, int, int),
                                  void (Form::*)(TObject*, TShiftState, int, int)>;
    struct TField {
        const char* Name;
        std::function<bool(Form&, TObject*)> Assign;  // false: the control is of another class
    };
    struct TMethod {
        const char* Name;
        THandler Handler;
    };

    template <class Control>
    static TField Field(const char* name, Control* Form::*member) {
        return {name, [member](Form& form, TObject* object) {
                    auto* control = dynamic_cast<Control*>(object);
                    form.*member = control;
                    return control != nullptr;
                }};
    }

    std::vector<TField> Fields;
    std::vector<TMethod> Methods;
};

namespace published_detail {

template <class Item>
const Item& Find(const std::vector<Item>& items, std::string_view name, const std::string& what) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.Name == name; });
    if (found == items.end()) throw TLayoutError("the layout names " + what + " that the window does not have");
    return *found;
}

// Plugs the handler into the event if their parameters agree.
template <class Form>
bool Plug(Form& form, TEventSlot slot, const typename TPublished<Form>::THandler& handler) {
    return std::visit(
        [&form](auto* event, auto method) {
            using Event = std::remove_pointer_t<decltype(event)>;
            if constexpr (std::is_invocable_v<decltype(method), Form&, TObject*>) {
                if constexpr (std::is_same_v<Event, TNotifyEvent>) {
                    *event = [&form, method](TObject* sender) { (form.*method)(sender); };
                    return true;
                }
            } else if constexpr (std::is_invocable_v<decltype(method), Form&, TObject*, TMouseButton, TShiftState, int, int>) {
                if constexpr (std::is_same_v<Event, TMouseEvent>) {
                    *event = [&form, method](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
                        (form.*method)(sender, button, shift, x, y);
                    };
                    return true;
                }
            } else if constexpr (std::is_same_v<Event, TMouseMoveEvent>) {
                *event = [&form, method](TObject* sender, TShiftState shift, int x, int y) {
                    (form.*method)(sender, shift, x, y);
                };
                return true;
            }
            return false;
        },
        slot, handler);
}

}  // namespace published_detail

// Stores `control`, made for `description`, in the field of its name; throws TLayoutError when
// the window has no such field or the field holds another class.
template <class Form>
void AssignField(Form& form, const TPublished<Form>& published, const TControlDescription& description, TObject* control) {
    const auto& field = published_detail::Find(published.Fields, description.Name, std::string("the control ") + description.Name);
    if (!field.Assign(form, control))
        throw TLayoutError(std::string("the field ") + description.Name + " is not a " + description.Class);
}

// Throws TLayoutError for a field that the layout made no control for.
template <class Form>
void CheckEveryFieldAssigned(const TPublished<Form>& published, const TFormDescription& description) {
    for (const auto& field : published.Fields) {
        const auto made = std::find_if(description.Controls.begin(), description.Controls.end(),
                                       [&](const TControlDescription& control) { return control.Name == std::string_view(field.Name); });
        if (made == description.Controls.end()) throw TLayoutError(std::string("the field ") + field.Name + " has no control in the layout");
    }
}

// Binds each of `events` of `source` (called `owner` in the layout) to the handler it names;
// throws TLayoutError for an event or handler that does not exist, or that do not agree.
template <class Form>
void BindEvents(Form& form, const TPublished<Form>& published, TObject& source, const std::string& owner,
                const std::vector<TEventBinding>& events) {
    for (const TEventBinding& binding : events) {
        const auto slot = source.Event(binding.Event);
        if (!slot) throw TLayoutError("the layout binds " + owner + "." + binding.Event + ", an event it does not have");
        const auto& method = published_detail::Find(published.Methods, binding.Handler, std::string("the handler ") + binding.Handler);
        if (!published_detail::Plug(form, *slot, method.Handler))
            throw TLayoutError(std::string("the handler ") + binding.Handler + " does not take the parameters of " +
                               owner + "." + binding.Event);
    }
}

// Builds a window from its layout: `make` makes each control the layout names, with its
// settings, and gives it as the platform's control and as the rules' object; each is stored in
// the rules' field of its name. Once every control is made, `allMade` gets those that take the
// focus, in tab order. Only then are the handlers bound by name, so that nothing the layout sets
// fires a handler. A name that does not resolve throws TLayoutError.
template <class Rules, class Control, class Make, class AllMade>
void ReadLayout(Rules& rules, const TPublished<Rules>& published, const TFormDescription& description, TObject& form, Make make,
                AllMade allMade) {
    std::vector<std::pair<int, Control*>> tabOrder;
    std::vector<std::pair<TObject*, const TControlDescription*>> sources;
    for (const TControlDescription& control : description.Controls) {
        const auto [made, object] = make(control);
        AssignField(rules, published, control, object);
        if (control.TabOrder >= 0) tabOrder.emplace_back(control.TabOrder, made);
        sources.emplace_back(object, &control);
    }
    CheckEveryFieldAssigned(published, description);
    std::stable_sort(tabOrder.begin(), tabOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Control*> focusOrder;
    for (const auto& [order, control] : tabOrder) focusOrder.push_back(control);
    allMade(std::move(focusOrder));

    BindEvents(rules, published, form, description.Name, description.Events);
    for (const auto& [source, control] : sources) BindEvents(rules, published, *source, control->Name, control->Events);
}

}  // namespace program
