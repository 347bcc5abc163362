#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orv::Engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Lines go to standard error; a Capture collects them for tests.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  struct Line {
    LogLevel level;
    std::string text;
  };

  // While alive, lines are recorded here; with `silent` they are not printed.
  class Capture {
   public:
    explicit Capture(bool silent = true);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Line>& Lines() const { return m_lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

   private:
    friend class Log;
    std::vector<Line> m_lines;
    bool m_silent;
    Capture* m_previous;
  };
};

}  // namespace Orv::Engine
