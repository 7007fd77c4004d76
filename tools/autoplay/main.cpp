// autoplay: plays the real game screen headless, shot after shot on virtual time, and
// checks the whole game after each shot. One JSON object per line on stdout.
//   autoplay --shots 500 --seed 7 --policy chaos
// Exit 0 when nothing was wrong, 1 after a violation, 2 for a bad command line.
#include <cstdio>
#include <string>
#include <vector>

#include "bot.h"
#include "options.h"

int main(int argc, char** argv) {
  const ParsedAutoplay parsed = ParseAutoplayOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::fprintf(stderr, "autoplay: %s\n%s", parsed.error.c_str(), AutoplayUsage().c_str());
    return 2;
  }
  Bot bot(parsed.options);
  return bot.Run();
}
