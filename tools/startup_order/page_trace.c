// An audit library for the dynamic loader (LD_AUDIT) that records which pages of one shared
// library a run reads. When the library named by PAGE_TRACE_LIB is mapped, before it is
// relocated, its read-only mappings are made inaccessible; the first access to each page faults
// into the handler here, which writes the page's number in the file (PAGE_TRACE_OUT), gives the
// page back its access and lets the access run again. A measuring tool for make_startup_order.py,
// not part of the app.
#define _GNU_SOURCE
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

enum { pageSize = 4096, maxRanges = 16 };

struct range {
    unsigned long start, end, fileOffset;
    int protection;
};

static struct range ranges[maxRanges];
static int rangeCount;
static int output = -1;

static void onFault(int signal, siginfo_t *info, void *context)
{
    (void)context;
    const unsigned long page = (unsigned long)info->si_addr & ~(unsigned long)(pageSize - 1);
    for (int i = 0; i < rangeCount; ++i) {
        if (page >= ranges[i].start && page < ranges[i].end) {
            mprotect((void *)page, pageSize, ranges[i].protection);
            char line[32];
            const int length
                = snprintf(line, sizeof line, "%lu\n", (page - ranges[i].start + ranges[i].fileOffset) / pageSize);
            if (write(output, line, (size_t)length) != length)
                _exit(3);
            return;
        }
    }
    // Not ours: a real fault.
    struct sigaction fallback;
    memset(&fallback, 0, sizeof fallback);
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, NULL);
}

unsigned int la_version(unsigned int version)
{
    (void)version;
    return LAV_CURRENT;
}

unsigned int la_objopen(struct link_map *map, Lmid_t namespaceId, uintptr_t *cookie)
{
    (void)namespaceId;
    (void)cookie;
    const char *wanted = getenv("PAGE_TRACE_LIB");
    const char *outputPath = getenv("PAGE_TRACE_OUT");
    if (!wanted || !outputPath || !map->l_name || !strstr(map->l_name, wanted) || output >= 0)
        return 0;
    output = open(outputPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (output < 0)
        return 0;
    FILE *maps = fopen("/proc/self/maps", "r");
    char line[4096];
    while (maps && fgets(line, sizeof line, maps)) {
        unsigned long start, end, offset;
        char permissions[8];
        if (!strstr(line, wanted) || sscanf(line, "%lx-%lx %7s %lx", &start, &end, permissions, &offset) != 4)
            continue;
        if (permissions[1] == 'w' || rangeCount == maxRanges)
            continue; // written pages are the loader's to relocate; only read-only ones are traced
        const int protection = PROT_READ | (permissions[2] == 'x' ? PROT_EXEC : 0);
        ranges[rangeCount++] = (struct range){start, end, offset, protection};
    }
    if (maps)
        fclose(maps);
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(SIGSEGV, &action, NULL);
    for (int i = 0; i < rangeCount; ++i)
        mprotect((void *)ranges[i].start, ranges[i].end - ranges[i].start, PROT_NONE);
    return 0;
}
