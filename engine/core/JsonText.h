#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace Orv::Engine {

using Json = nlohmann::ordered_json;

// How a document is laid out as text: compact (no spaces or line breaks, as save files are) or
// indented by two spaces per level (the settings file, which players open and edit).
enum class JsonLayout { Compact, Indented };

// The document's text. Numbers are written in their shortest form that reads back as the same
// value (a float stored as its shortest text's double prints as that text: 0.1f as 0.1, 1.0f as
// 1), -0 keeps its sign, and nothing depends on the process locale. A number that is not finite
// is written as null. Texts must be valid UTF-8 (nlohmann::json::type_error otherwise).
std::string JsonText(const Json& document, JsonLayout layout = JsonLayout::Compact);

}  // namespace Orv::Engine
