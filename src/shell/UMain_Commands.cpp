/*
 * Splits a parameter text into arguments with a small scanner that tracks whether it is inside
 * quotes.
 */
#include "shell/UMain_Commands.h"

std::vector<std::string> Split_Parameters(const std::string& parameters) {
  std::vector<std::string> args;
  std::string cur;
  bool in_arg = false;
  bool quoted = false;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const char c = parameters[i];
    if (quoted) {
      if (c == '"') {
        // A doubled quote inside quotes adds one quote: "a""b" gives a"b. An empty pair "" still
        // yields an empty argument, because in_arg is set at the opening quote.
        if (i + 1 < parameters.size() && parameters[i + 1] == '"') {
          cur += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cur += c;
      }
    } else if (c == ' ' || c == '\t') {
      if (in_arg) args.push_back(cur);
      cur.clear();
      in_arg = false;
    } else if (c == '"') {
      quoted = true;
      in_arg = true;
    } else {
      cur += c;
      in_arg = true;
    }
  }
  if (in_arg) args.push_back(cur);
  return args;
}
