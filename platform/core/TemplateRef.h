#pragma once

namespace holdout {

class Template;

// A reference to a template of the loaded content; templates live as long as their content.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(const Template* target) : _template(target) {}
    const Template* Get() const { return _template; }
    explicit operator bool() const { return _template != nullptr; }

private:
    const Template* _template = nullptr;
};

}  // namespace holdout
