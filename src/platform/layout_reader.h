#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/caption_fit.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/layout.h"

namespace platform {

// What a window class makes known by name to its layout: its control fields and its handlers.
template <class Form>
struct TPublished {
    using THandler = std::variant<void (Form::*)(TObject*),
                                  void (Form::*)(TObject*, TMouseButton, TShiftState, int, int),
                                  void (Form::*)(TObject*, TShiftState, int, int)>;
    struct TField {
        const char* Name;
        std::function<bool(Form&, QWidget*)> Assign;  // false: the control is of another class
    };
    struct TMethod {
        const char* Name;
        THandler Handler;
    };

    template <class Control>
    static TField Field(const char* name, Control* Form::*member) {
        return {name, [member](Form& form, QWidget* widget) {
                    auto* control = dynamic_cast<Control*>(widget);
                    form.*member = control;
                    return control != nullptr;
                }};
    }

    std::vector<TField> Fields;
    std::vector<TMethod> Methods;
};

namespace layout_detail {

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

template <class Form>
void BindEvents(Form& form, const TPublished<Form>& published, TEventSource& source, const std::string& owner,
                const std::vector<TEventBinding>& events) {
    for (const TEventBinding& binding : events) {
        const auto slot = source.Event(binding.Event);
        if (!slot) throw TLayoutError("the layout binds " + owner + "." + binding.Event + ", an event it does not have");
        const auto& method = Find(published.Methods, binding.Handler, std::string("the handler ") + binding.Handler);
        if (!Plug(form, *slot, method.Handler))
            throw TLayoutError(std::string("the handler ") + binding.Handler + " does not take the parameters of " +
                               owner + "." + binding.Event);
    }
}

}  // namespace layout_detail

// Builds a window from its layout: creates each control, stores it in the field of its name,
// applies its settings, and only then binds the handlers by name, so that nothing the layout
// sets fires a handler. A name that does not resolve throws TLayoutError.
template <class Form>
void ReadLayout(Form& form, const TPublished<Form>& published, const TFormDescription& description) {
    using namespace layout_detail;
    ApplyFormProperties(form, description);
    std::vector<std::pair<int, QWidget*>> tabOrder;
    std::vector<std::pair<TEventSource*, const TControlDescription*>> sources;
    std::vector<std::string_view> assigned;
    for (const TControlDescription& control : description.Controls) {
        QWidget* widget = CreateControl(control, form);
        widget->setObjectName(QString::fromUtf8(control.Name));
        const auto& field = Find(published.Fields, control.Name, std::string("the control ") + control.Name);
        if (!field.Assign(form, widget))
            throw TLayoutError(std::string("the field ") + control.Name + " is not a " + control.Class);
        assigned.push_back(control.Name);
        ApplyProperties(*widget, control);
        if (control.TabOrder >= 0) tabOrder.emplace_back(control.TabOrder, widget);
        sources.emplace_back(dynamic_cast<TEventSource*>(widget), &control);
    }
    for (const auto& field : published.Fields)
        if (std::find(assigned.begin(), assigned.end(), field.Name) == assigned.end())
            throw TLayoutError(std::string("the field ") + field.Name + " has no control in the layout");
    CondenseToFitCaptions(form);

    std::sort(tabOrder.begin(), tabOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QWidget*> focusOrder;
    for (const auto& [order, widget] : tabOrder) focusOrder.push_back(widget);
    form.SetFocusOrder(std::move(focusOrder));

    BindEvents(form, published, form, description.Name, description.Events);
    for (const auto& [source, control] : sources) BindEvents(form, published, *source, control->Name, control->Events);
}

}  // namespace platform
