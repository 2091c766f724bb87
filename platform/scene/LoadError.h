#pragma once

// Bad level data: names the file, the place in it (a JSON pointer such as /objects/0/components/1/Speed,
// or line and column for malformed JSON) and what was expected.

#include <stdexcept>
#include <string>

namespace holdout {

class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, std::string place, const std::string& message)
        : std::runtime_error(Compose(file, place, message)),
          _file(std::move(file)),
          _place(std::move(place)) {}

    const std::string& File() const { return _file; }
    const std::string& Place() const { return _place; }

private:
    static std::string Compose(const std::string& file, const std::string& place,
                               const std::string& message) {
        return place.empty() ? file + ": " + message : file + ": " + place + ": " + message;
    }

    std::string _file;
    std::string _place;
};

}  // namespace holdout
