// bench-launch COUNT [NAME=VALUE]... PROGRAM [ARGUMENT]...: starts PROGRAM
// COUNT times, one after the other, each waited for. The last one takes the
// place of the launcher itself, so exactly COUNT processes run PROGRAM and no
// shell is involved. NAME=VALUE settings go into their environment.
// Linked statically, the launcher's own start costs next to nothing.
#include <errno.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench-launch COUNT [NAME=VALUE]... PROGRAM [ARGUMENT]...\n");
    return 2;
  }
  int count = atoi(argv[1]);
  int first = 2;
  for (; first < argc && strchr(argv[first], '='); ++first) putenv(argv[first]);
  if (count < 1 || first == argc) return 2;
  char** program = argv + first;
  for (int i = 1; i < count; ++i) {
    pid_t child;
    if (posix_spawn(&child, program[0], nullptr, nullptr, program, environ) != 0) return 127;
    int status;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  execv(program[0], program);
  std::perror(program[0]);
  return 127;
}
