/*
 * Sends each log line to the innermost live Capture, if there is one, and to standard error unless
 * that capture is silent. Captures form a stack through a global pointer and the previous capture
 * each one remembers.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace Orv::Engine {

namespace {
Log::Capture* g_capture = nullptr;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  // Reached only by a value outside the enumerators; the line then prints without a prefix.
  return "";
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  if (g_capture) {
    // Copied, since the message is only a view and the line may outlive its text. An outer capture
    // does not get this line.
    g_capture->m_lines.push_back({level, std::string(message)});
    if (g_capture->m_silent) return;
  }
  std::cerr << Prefix(level) << message << '\n';
}

// Remembers the capture before it prior to taking its place, so nested captures must end in
// reverse order for the right one to return.
Log::Capture::Capture(bool silent) : m_silent(silent), m_previous(g_capture) { g_capture = this; }
Log::Capture::~Capture() { g_capture = m_previous; }

bool Log::Capture::Contains(std::string_view fragment) const {
  for (const auto& line : m_lines)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool Log::Capture::Contains(LogLevel level, std::string_view fragment) const {
  for (const auto& line : m_lines)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

int Log::Capture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& line : m_lines)
    if (line.level == level) ++n;
  return n;
}

}  // namespace Orv::Engine
