/* same-work: the file work of a dated run with the page script on, done by
 * the least code, in three processes as a run has them. It is the floor the
 * whole runs are measured against; its outputs are not a run's, only their
 * sizes and the calls that make them are alike.
 *
 *   same-work                 the run: weekday, configuration, weekday file,
 *                             month file, today's lines, previous-name file,
 *                             YESTER.DAT replaced, yesterday's outputs
 *                             deleted, three outputs, page compile
 *   same-work weekday         WEEKDAY.DAT replaced whole
 *   same-work fxcomp BASE     BASE.TFX read, BASE.SVG replaced whole
 *   weekday, fxcomp PATH      the same two when started under that name
 *                             (a copy), fxcomp given a DOS path: for a run
 *                             of almanac with the floor's helpers
 *
 * It works in the current directory, with the output directory OUT of the
 * bench configuration, and finds itself for the other two by its argv[0].
 * Reads and writes go in the pieces a run uses: 512 bytes, 500 for the month
 * file, a file replaced whole in one write. Every file it writes is written
 * as a run writes it: to a temporary file beside it, flushed, renamed over
 * its name, and its directory flushed once after the last rename into it;
 * the previous-name file, deleted again, is not flushed: six files and four
 * directories in the three processes. */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

enum { piece = 512, month_piece = 500, month_bytes = 65536, line_most = 1002 };

static void die(const char *what) {
  perror(what);
  exit(1);
}

static struct tm today(void) {
  time_t now = time(NULL);
  struct tm local;
  localtime_r(&now, &local);
  return local;
}

/* Reads the whole file in pieces of `size`; gives its length. */
static size_t read_file(const char *path, char *bytes, size_t most, size_t size) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) die(path);
  size_t length = 0;
  for (;;) {
    size_t want = most - length < size ? most - length : size;
    ssize_t count = read(fd, bytes + length, want);
    if (count < 0) die(path);
    if (count == 0 || want == 0) break;
    length += (size_t)count;
  }
  close(fd);
  return length;
}

/* Writes `length` bytes in pieces of 512. */
static void write_pieces(int fd, const char *bytes, size_t length) {
  while (length > 0) {
    size_t part = length < piece ? length : piece;
    if (write(fd, bytes, part) != (ssize_t)part) die("write");
    bytes += part;
    length -= part;
  }
}

static int create(const char *path) {
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) die(path);
  return fd;
}

/* The temporary file of `path`: ".NAME.$$$" beside it. */
static void temporary_of(const char *path, char *temporary, size_t size) {
  const char *slash = strrchr(path, '/');
  size_t directory = slash ? (size_t)(slash - path) + 1 : 0;
  snprintf(temporary, size, "%.*s.%s.$$$", (int)directory, path, path + directory);
}

/* Flushes the directory `directory`. */
static void flush_directory(const char *directory) {
  int directory_fd = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory_fd < 0 || fsync(directory_fd) < 0) die(directory);
  close(directory_fd);
}

/* Flushes the temporary file `fd` of `path` when `flush`, and renames it
 * over `path`. */
static void put_in_place(int fd, const char *temporary, const char *path, int flush) {
  if (flush && fsync(fd) < 0) die(temporary);
  close(fd);
  if (rename(temporary, path) < 0) die(path);
}

/* Puts `bytes` in `path` by way of a temporary file, one write, and flushes
 * the directory after: a file replaced alone, as the programs replace one. */
static void replace_whole(const char *path, const char *bytes, size_t length) {
  char temporary[300];
  temporary_of(path, temporary, sizeof temporary);
  int fd = create(temporary);
  if (write(fd, bytes, length) != (ssize_t)length) die(temporary);
  put_in_place(fd, temporary, path, 1);
  const char *slash = strrchr(path, '/');
  char directory[300];
  snprintf(directory, sizeof directory, "%.*s", slash ? (int)(slash - path) : 1, slash ? path : ".");
  flush_directory(directory);
}

/* Writes `bytes` to `path` in pieces of 512, by way of a temporary file,
 * flushed when `flush`; its directory is flushed by the caller. */
static void write_whole(const char *path, const char *bytes, size_t length, int flush) {
  char temporary[300];
  temporary_of(path, temporary, sizeof temporary);
  int fd = create(temporary);
  write_pieces(fd, bytes, length);
  put_in_place(fd, temporary, path, flush);
}

static void run(char *const argv[]) {
  pid_t child;
  if (posix_spawn(&child, argv[0], NULL, NULL, argv, environ) != 0) die(argv[0]);
  int status;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

static int weekday(void) {
  char line[4];
  int length = snprintf(line, sizeof line, "%d\r\n", today().tm_wday);
  replace_whole("WEEKDAY.DAT", line, (size_t)length);
  return 0;
}

static int fxcomp(const char *base) {
  char path[64], script[8192], picture[32768];
  snprintf(path, sizeof path, "%s.TFX", base);
  size_t length = read_file(path, script, sizeof script, 4096);
  /* The picture: a line for each command, and each character of a text in
   * an element of its own, as a page compile draws them. */
  size_t out = (size_t)snprintf(picture, sizeof picture, "<?xml version=\"1.0\"?>\n<svg>\n");
  for (size_t start = 0; start < length;) {
    const char *end = memchr(script + start, '\r', length - start);
    size_t size = end ? (size_t)(end - script) - start : length - start;
    const char *line = script + start;
    start += size + 2;
    if (size < 4 || memcmp(line, "BIT,", 4) != 0) {
      out += (size_t)snprintf(picture + out, sizeof picture - out,
                              "<polyline points=\"20,300 20,275 170,275\" fill=\"none\" stroke=\"#FFFFFF\"/>\n");
      continue;
    }
    size_t text = 0;
    for (int commas = 0; text < size && commas < 4; ++text) commas += line[text] == ',';
    out += (size_t)snprintf(picture + out, sizeof picture - out,
                            "<text y=\"60\" font-family=\"monospace\" font-size=\"13\" fill=\"#FFFFFF\" xml:space=\"preserve\">");
    for (size_t i = text; i < size; ++i)
      out += (size_t)snprintf(picture + out, sizeof picture - out, "<tspan x=\"%zu\">%c</tspan>", 20 + 8 * i, line[i]);
    out += (size_t)snprintf(picture + out, sizeof picture - out, "</text>\n");
  }
  out += (size_t)snprintf(picture + out, sizeof picture - out, "</svg>\n");
  snprintf(path, sizeof path, "%s.SVG", base);
  replace_whole(path, picture, out);
  return 0;
}

/* Today's lines of the month file: up to 5 birthdays, 6 events and one
 * celebration, by their keys. */
static size_t pick(char *month, size_t length, const struct tm *day, int weekday_number,
                   const char *chosen[], size_t sizes[]) {
  char birthday[16], event[16], celebration[16], weekday_celebration[16];
  snprintf(birthday, sizeof birthday, "B%02d%02d", day->tm_mon + 1, day->tm_mday);
  snprintf(event, sizeof event, "E%02d%02d", day->tm_mon + 1, day->tm_mday);
  snprintf(celebration, sizeof celebration, "C%02d%02d ", day->tm_mon + 1, day->tm_mday);
  snprintf(weekday_celebration, sizeof weekday_celebration, "C%02d%02d%d", day->tm_mon + 1, day->tm_mday,
           weekday_number);
  int birthdays = 0, events = 0, celebrations = 0;
  size_t count = 0;
  for (size_t start = 0; start < length;) {
    char *line = month + start;
    char *end = memchr(line, '\r', length - start);
    size_t size = end ? (size_t)(end - line) : length - start;
    start += size + 2;
    if (size < 5) continue;
    if (memcmp(line, birthday, 5) == 0) {
      if (birthdays++ >= 5) continue;
    } else if (memcmp(line, event, 5) == 0) {
      if (events++ >= 6) continue;
    } else if (size >= 7 && memcmp(line, celebration, 5) == 0 &&
               (line[6] == celebration[5] || line[6] == weekday_celebration[5])) {
      if (celebrations++ >= 1) continue;
    } else {
      continue;
    }
    chosen[count] = line + 5;
    sizes[count++] = size - 5;
  }
  return count;
}

/* An output: a header, each chosen line framed, a trailer. */
static void write_output(const char *path, const char *header, const char *frame, const char *chosen[],
                         const size_t sizes[], size_t count) {
  char bytes[8192];
  size_t length = (size_t)snprintf(bytes, sizeof bytes, "%s", header);
  for (size_t i = 0; i < count; ++i)
    length += (size_t)snprintf(bytes + length, sizeof bytes - length, "%s%.*s\r\n", frame, (int)sizes[i],
                               chosen[i]);
  length += (size_t)snprintf(bytes + length, sizeof bytes - length, "%s", header);
  write_whole(path, bytes, length, 1);
}

static int almanac(char *self) {
  char *weekday_command[] = {self, "weekday", NULL};
  run(weekday_command);

  char configuration[piece], number[piece], previous[piece];
  read_file("ALMANAC.CFG", configuration, sizeof configuration, piece);
  size_t length = read_file("WEEKDAY.DAT", number, sizeof number, piece);
  number[length < sizeof number ? length : sizeof number - 1] = 0;
  int weekday_number = atoi(number);
  struct tm day = today();
  static const char *const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  char month_file[8];
  snprintf(month_file, sizeof month_file, "%s.DAT", months[day.tm_mon]);
  static char month[month_bytes];
  size_t month_length = read_file(month_file, month, sizeof month, month_piece);

  /* Dated names: yesterday's name is kept in its .ANS while YESTER.DAT gets
   * today's, then yesterday's outputs go. */
  length = read_file("YESTER.DAT", previous, sizeof previous - 1, piece);
  previous[strcspn(previous, "\r")] = 0;
  if (length == 0) previous[0] = 0;
  char path[300], today_name[32];
  snprintf(path, sizeof path, "OUT/%s.ANS", previous);
  char line[32];
  length = (size_t)snprintf(line, sizeof line, "%s\r\n", previous);
  write_whole(path, line, length, 0); /* deleted again below: not flushed */
  snprintf(today_name, sizeof today_name, "%02d%02d%02d", day.tm_mon + 1, day.tm_mday, day.tm_year % 100);
  length = (size_t)snprintf(line, sizeof line, "%s\r\n", today_name);
  replace_whole("YESTER.DAT", line, length);
  DIR *out = opendir("OUT");
  if (!out) die("OUT");
  size_t previous_length = strlen(previous);
  for (struct dirent *entry; (entry = readdir(out));) {
    if (strncmp(entry->d_name, previous, previous_length) == 0 && entry->d_name[previous_length] == '.') {
      snprintf(path, sizeof path, "OUT/%s", entry->d_name);
      unlink(path);
    }
  }
  closedir(out);

  const char *chosen[line_most];
  size_t sizes[line_most];
  size_t count = pick(month, month_length, &day, weekday_number, chosen, sizes);
  static const char page_header[] =
      "WIN,0,0,600,380,Almanac Ver 1.02, 1 \r\nBTN,20,275,170,300,0,C\r\nBTN,20,10,170,35,0,C\r\n"
      "BTN,20,140,170,165,0,C\r\nBOR,63,21,21\r\nINT,63,21,21\r\nSTY,0\r\nBOX,20,10,170,35,E\r\n"
      "BOX,20,140,170,165,E\r\nBOX,20,275,170,300,E\r\nBOR,1,1,1\r\n";
  static const char screen_header[] =
      "\33[40m\33[2J\33[40m\r\n\33[1;1H\33[37;40;1m Birthdays, history and celebrations of today\r\n"
      "\33[2;1H\33[36;40;1m ----------------------------------------------------------------\r\n";
  snprintf(path, sizeof path, "OUT/%s.TFX", today_name);
  write_output(path, page_header, "BIT,20, 45 ,SYS_8X16,{15}", chosen, sizes, count);
  snprintf(path, sizeof path, "OUT/%s.ANS", today_name);
  write_output(path, screen_header, "\33[5;1H\33[33;40;1m", chosen, sizes, count);
  snprintf(path, sizeof path, "OUT/%s.ASC", today_name);
  write_output(path, screen_header, "\33[5;1H\33[37;40;1m", chosen, sizes, count);
  flush_directory("OUT");

  snprintf(path, sizeof path, "OUT/%s", today_name);
  char *compile_command[] = {self, "fxcomp", path, NULL};
  run(compile_command);
  return 0;
}

/* Started as weekday or fxcomp (a copy under that name), it is that helper
 * alone, in a run of the real almanac: fxcomp then gets a DOS path. */
static int helper(const char *name, int argc, char **argv) {
  if (strcmp(name, "weekday") == 0 && argc == 1) return weekday();
  if (strcmp(name, "fxcomp") != 0 || argc != 2) return -1;
  char base[64];
  snprintf(base, sizeof base, "%s", argv[1]);
  for (char *c = base; *c; ++c)
    if (*c == '\\') *c = '/';
  return fxcomp(base);
}

int main(int argc, char **argv) {
  const char *slash = strrchr(argv[0], '/');
  int status = helper(slash ? slash + 1 : argv[0], argc, argv);
  if (status >= 0) return status;
  if (argc == 1) return almanac(argv[0]);
  if (argc == 2 && strcmp(argv[1], "weekday") == 0) return weekday();
  if (argc == 3 && strcmp(argv[1], "fxcomp") == 0) return fxcomp(argv[2]);
  fputs("usage: same-work [weekday | fxcomp BASE]\n", stderr);
  return 2;
}
