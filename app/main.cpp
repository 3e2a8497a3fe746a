#include "engine/core/log.h"

int main() {
  engine::Log::Info("coverfire: nothing to run yet");
  return 0;
}
