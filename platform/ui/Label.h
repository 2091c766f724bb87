#pragma once

// Base of the text labels: a text and its colour. Text and RichText are separate classes of it, so
// that code asking for one never finds the other.
//
// Level data (of every label): "Text": "..." (empty when left out), "Color": [r, g, b, a].

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace holdout {

class Registry;

class Label : public Graphic {
public:
    static void Register(Registry& registry);

    const std::string& GetText() const { return _text; }
    // Keeps the label's buffer when the new text fits, so a label refreshed every frame does not
    // allocate.
    void SetText(std::string_view text) { _text.assign(text); }

protected:
    Label() = default;
    Label(const Label&) = default;

private:
    std::string _text;
};

}  // namespace holdout
