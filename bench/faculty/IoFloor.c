// The independent floor of grading a faculty without windows, with none of the
// program's code: for each course of the list, read its NOTLAR.TXT with a strtod
// loop, then put a file of the size given (its text repeated) into SONUC.TXT of the same folder the
// durable way (a temporary file in the folder, fsync, rename over the target, fsync
// of the folder), on as many threads as -j says. What the program costs beyond
// this is its own.
//
//     delkamo_io_floor -j N LIST     LIST: one course a line, "<size> <folder>"
#define _GNU_SOURCE
#include <fcntl.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

struct Course {
    long size;
    char* folder;
};

static struct Course* courses;
static size_t courseCount;
static atomic_size_t next;

static void Fail(const char* what, const char* path) {
    perror(path);
    fprintf(stderr, "delkamo_io_floor: %s failed\n", what);
    exit(1);
}

// The whole file, ended by a NUL; its length in *length.
static char* ReadWhole(const char* path, size_t* length) {
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (descriptor < 0 || fstat(descriptor, &status) != 0) Fail("open", path);
    char* text = malloc((size_t)status.st_size + 1);
    ssize_t got = 0;
    for (ssize_t n; got < status.st_size &&
                    (n = read(descriptor, text + got, (size_t)(status.st_size - got))) > 0;) {
        got += n;
    }
    close(descriptor);
    text[got] = '\0';
    *length = (size_t)got;
    return text;
}

// The sum of the scores up to the closing 999, read as numbers.
static double ScoreSum(const char* scoreText) {
    double sum = 0;
    char* end;
    for (const char* at = scoreText;; at = end) {
        while (*at == ',' || *at == '\r' || *at == '\n' || *at == ' ') ++at;
        const double score = strtod(at, &end);
        if (end == at || score == 999) break;
        sum += score;
    }
    return sum;
}

// The bytes of the file to write: the score text over and over, the size long.
static char* Filled(const char* scoreText, size_t length, long size) {
    char* bytes = malloc((size_t)size + 1);
    if (length == 0) return memset(bytes, ' ', (size_t)size);
    for (long used = 0; used < size; used += (long)length) {
        memcpy(bytes + used, scoreText,
               (size_t)size - used < length ? (size_t)size - used : length);
    }
    return bytes;
}

static void WriteDurably(const char* folder, const char* bytes, long size) {
    char temporary[4096];
    char target[4096];
    snprintf(temporary, sizeof temporary, "%s/.SONUC.TXT.XXXXXX", folder);
    snprintf(target, sizeof target, "%s/SONUC.TXT", folder);
    const int descriptor = mkostemp(temporary, O_CLOEXEC);
    if (descriptor < 0) Fail("mkostemp", temporary);
    for (long written = 0; written < size;) {
        const ssize_t n = write(descriptor, bytes + written, (size_t)(size - written));
        if (n <= 0) Fail("write", temporary);
        written += n;
    }
    if (fsync(descriptor) != 0 || close(descriptor) != 0) Fail("fsync", temporary);
    if (rename(temporary, target) != 0) Fail("rename", target);
    const int directory = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0 || fsync(directory) != 0) Fail("fsync", folder);
    close(directory);
}

static void Grade(const struct Course* course) {
    char path[4096];
    snprintf(path, sizeof path, "%s/NOTLAR.TXT", course->folder);
    size_t length;
    char* scoreText = ReadWhole(path, &length);
    if (ScoreSum(scoreText) < 0) Fail("reading the scores", path);
    char* bytes = Filled(scoreText, length, course->size);
    WriteDurably(course->folder, bytes, course->size);
    free(bytes);
    free(scoreText);
}

static void* GradeInTurn(void* unused) {
    (void)unused;
    for (size_t i; (i = atomic_fetch_add(&next, 1)) < courseCount;) Grade(&courses[i]);
    return NULL;
}

static void ReadList(const char* path) {
    FILE* list = fopen(path, "r");
    if (!list) Fail("fopen", path);
    size_t capacity = 0;
    long size;
    char folder[4096];
    while (fscanf(list, "%ld %4095[^\n]", &size, folder) == 2) {
        if (courseCount == capacity) {
            capacity = capacity ? 2 * capacity : 256;
            courses = realloc(courses, capacity * sizeof *courses);
        }
        courses[courseCount++] = (struct Course){.size = size, .folder = strdup(folder)};
    }
    fclose(list);
}

int main(int argc, char** argv) {
    if (argc != 4 || strcmp(argv[1], "-j") != 0 || atoi(argv[2]) < 1) {
        fprintf(stderr, "usage: %s -j N LIST\n", argv[0]);
        return 1;
    }
    const int jobs = atoi(argv[2]);
    ReadList(argv[3]);
    pthread_t* workers = calloc((size_t)jobs, sizeof *workers);
    for (int worker = 1; worker < jobs; ++worker) {
        pthread_create(&workers[worker], NULL, GradeInTurn, NULL);
    }
    GradeInTurn(NULL);
    for (int worker = 1; worker < jobs; ++worker) pthread_join(workers[worker], NULL);
    free(workers);
    return 0;
}
