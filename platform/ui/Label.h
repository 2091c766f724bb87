#pragma once

// Base of the text labels: a text, its colour, size and alignment. Text and RichText are separate
// classes of it, so that code asking for one never finds the other. Labels are drawn in the game's font.
//
// Level data (of every label): "Text": "..." (empty when left out), "Color": [r, g, b, a],
// "FontSize": 48 (canvas units, above 0), "Alignment": "MiddleCenter" (where the text sits in the
// rectangle: "UpperLeft" ... "LowerRight", see TextAlignment) - the defaults shown.

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

namespace holdout {

class Registry;

class Label : public Graphic {
public:
    static void Register(Registry& registry);

    const std::string& GetText() const { return _text; }
    // Keeps the label's buffer when the new text fits, so a label refreshed every frame does not
    // allocate.
    void SetText(std::string_view text) { _text.assign(text); }

    float GetFontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment GetAlignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

    void OnCreate() override;

protected:
    Label() = default;
    Label(const Label&) = default;

private:
    std::string _text;
    float _fontSize = 48.0f;
    // As level data names it; read into _alignment when the label is created.
    std::string _alignmentName = "MiddleCenter";
    TextAlignment _alignment = TextAlignment::MiddleCenter;
};

}  // namespace holdout
