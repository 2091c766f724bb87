#pragma once

// Interned text: one process-wide copy of each distinct text, which never moves or goes away, so that
// the many holders of one name (the copies of a template's objects, the copies of a data asset) keep a
// pointer to it instead of a string of their own. Main thread only.

#include <string>
#include <string_view>

namespace holdout {

// The one copy of `text`, made on first use.
const std::string* InternText(std::string_view text);
// The empty text.
const std::string& EmptyText();

}  // namespace holdout
