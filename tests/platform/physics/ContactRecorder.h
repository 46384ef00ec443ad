#pragma once
// A component that writes every contact its object hears into a shared list, as
// "Receiver enter Other" (enter, stay, exit, hit), so order tests read as one list.
// An optional hook runs after the line is written, to act from inside a callback.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Contact.h"
#include "platform/core/SceneObject.h"

namespace sc::test {

class ContactRecorder : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    std::function<void(ContactRecorder&, const std::string& kind, const Contact&)> hook;
    std::vector<Contact> contacts; // every contact heard, in order

    void onTriggerEnter(const Contact& c) override { record("enter", c); }
    void onTriggerStay(const Contact& c) override { record("stay", c); }
    void onTriggerExit(const Contact& c) override { record("exit", c); }
    void onCollisionEnter(const Contact& c) override { record("hit", c); }

private:
    void record(const std::string& kind, const Contact& c) {
        contacts.push_back(c);
        if (lines) lines->push_back(object().name() + " " + kind + " " + c.otherName);
        if (hook) hook(*this, kind, c);
    }
};

} // namespace sc::test
