#pragma once
// One live instance per form class, reached by its class: naming a form loads it when it is
// not loaded, Unload ends it, and the next use loads a fresh one with fresh fields.
#include "form.h"

#include <type_traits>
#include <typeindex>
#include <typeinfo>

struct FormRegistryAccess {
    static Form* Find(std::type_index type);
    static void Add(std::type_index type, Form* form);
    static void Load(Form* form) { form->RunLoad(); }
    // A form made while the program ends: never loaded, never the form's instance, deleted later.
    static void Discard(Form* form);
};

// The loaded instance of T; when there is none, constructs one and runs its Form_Load. A load
// handler that unloads its own form (a refused start) leaves a form that is no longer loaded.
// Once the program ends, a form that is not loaded is not loaded anew: a handler that goes on
// after its dialog was ended with the program gets a form that is not loaded and shows nothing
// (a main window loaded again there would run the login road, and unloading it at the end
// would run every training window's close routine a second time).
template <class T>
T* FormInstance()
{
    static_assert(std::is_base_of_v<Form, T>, "forms derive from Form");
    if (Form* form = FormRegistryAccess::Find(typeid(T)))
        return static_cast<T*>(form);
    T* form = new T();
    if (ProgramEnding()) {
        FormRegistryAccess::Discard(form);
        return form;
    }
    FormRegistryAccess::Add(typeid(T), form);
    FormRegistryAccess::Load(form);
    return form;
}

template <class T>
bool IsLoaded()
{
    return FormRegistryAccess::Find(typeid(T)) != nullptr;
}

// Runs Form_Unload; unless it cancels, hides the form, forgets it and deletes it once the
// running handlers have returned. False when cancelled (or nothing to unload).
bool Unload(Form* form);

// Whether a form pointer still names a loaded form (for code after DoEvents or a modal Show).
bool IsLoaded(const Form* form);
