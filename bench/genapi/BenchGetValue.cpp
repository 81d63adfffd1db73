// A cached node read through libtavrin next to Aravis's own cached read of the same feature
// (its register cache on), for IInteger, IFloat, IEnumeration and IBoolean and for a formula.
// Prints nanoseconds per call (median of runs) and, when valgrind is installed, instructions
// per call (callgrind over two loop lengths, whose difference cancels start-up), each as the
// ratio of libtavrin to Aravis in the same run (target: at most 0.1); and libtavrin with its
// value cache off, every read entering Aravis, for what the cache saves.
//
//   bench_genapi                       the table
//   bench_genapi --loop ROW SIDE N     N reads of one row by one side (aravis, ours or uncached),
//                                      what callgrind counts
#include <arv.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TavGenApi/IBoolean.h"
#include "TavGenApi/IEnumeration.h"
#include "TavGenApi/IFloat.h"
#include "TavGenApi/IInteger.h"
#include "sdk/genapi/internal/AravisNodeMap.h"
#include "sdk/genapi/internal/MemoryPort.h"

namespace
{
    using namespace Tavrin::GenApi;

    // Every register lives in the one Device port: 4-byte little-endian integers at 0x100, 0x104,
    // 0x110 and 0x114, and an 8-byte float at 0x108. WidthMax is computed from two registers, so
    // with Width 640 and OffsetXReg 32 it reads 4096 - (640 + 32) * 2 = 2752.
    const char* const Description = R"(<?xml version="1.0"?>
<RegisterDescription ModelName="Bench" VendorName="PyTav">
  <Integer Name="Width"><pValue>WidthReg</pValue><Min>16</Min><Max>4096</Max><Inc>8</Inc></Integer>
  <IntReg Name="WidthReg"><Address>0x100</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <IntReg Name="OffsetXReg"><Address>0x104</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Float Name="ExposureTime"><pValue>ExposureTimeReg</pValue><Min>10</Min><Max>1000000</Max></Float>
  <FloatReg Name="ExposureTimeReg"><Address>0x108</Address><Length>8</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <Endianess>LittleEndian</Endianess></FloatReg>
  <Enumeration Name="PixelFormat">
    <EnumEntry Name="Mono8"><Value>17301505</Value></EnumEntry>
    <EnumEntry Name="Mono12"><Value>17825797</Value></EnumEntry>
    <EnumEntry Name="RGB8"><Value>35127316</Value></EnumEntry>
    <pValue>PixelFormatReg</pValue>
  </Enumeration>
  <IntReg Name="PixelFormatReg"><Address>0x110</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Boolean Name="ReverseX"><pValue>ReverseXReg</pValue><OnValue>1</OnValue><OffValue>0</OffValue></Boolean>
  <IntReg Name="ReverseXReg"><Address>0x114</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <IntSwissKnife Name="WidthMax">
    <pVariable Name="W">WidthReg</pVariable><pVariable Name="O">OffsetXReg</pVariable>
    <Formula>4096 - (W + O) * 2</Formula>
  </IntSwissKnife>
  <Port Name="Device"/>
</RegisterDescription>)";

    // The map, its registers written once and every value read once (so both caches hold it).
    struct Bench
    {
        // Declared before map, so the port is built before the map that uses it and destroyed
        // after it.
        Internal::MemoryPort port;
        std::unique_ptr<Internal::AravisNodeMap> map;

        template <class Interface>
        Interface& Get(const char* name)
        {
            // A node of a different interface makes dynamic_cast throw std::bad_cast.
            return dynamic_cast<Interface&>(*map->GetNode(name));
        }
        // Looks up the same feature in the Aravis document underneath the map, bypassing
        // libtavrin.
        ArvGcNode* Arv(const char* name) { return arv_gc_get_node(map->Genicam(), name); }

        // The register cache is on for every Bench, and only the value cache follows the argument.
        // OffsetXReg is written through its register node because no Integer wraps it, and
        // 17825797 selects the Mono12 entry.
        explicit Bench(bool valueCache = true)
            : map(Internal::CreateNodeMapFromXml(Description, port, "Device",
                                                 {.registerCache = true, .valueCache = valueCache}))
        {
            Get<IInteger>("Width").SetValue(640);
            Get<IInteger>("OffsetXReg").SetValue(32);
            Get<IFloat>("ExposureTime").SetValue(5000.0);
            Get<IEnumeration>("PixelFormat").SetIntValue(17825797);
            Get<IBoolean>("ReverseX").SetValue(true);
        }
    };

    using Read = std::function<double()>;
    // ours and theirs each turn a node name into a read closure; the libtavrin closures hold a
    // reference into the Bench, so the Bench must outlive the Read.
    struct Row
    {
        const char* label;
        const char* node;
        Read (*ours)(Bench&, const char*);
        Read (*theirs)(Bench&, const char*);
    };

    // Each factory resolves its node once, when it builds the closure, so the timed loop measures
    // only the read.
    const Row Rows[] = {
        {"IInteger  Integer > IntReg", "Width",
         [](Bench& b, const char* n) -> Read { return [&node = b.Get<IInteger>(n)] { return double(node.GetValue()); }; },
         [](Bench& b, const char* n) -> Read {
             return [node = ARV_GC_INTEGER(b.Arv(n))] { return double(arv_gc_integer_get_value(node, nullptr)); };
         }},
        {"IFloat    Float > FloatReg", "ExposureTime",
         [](Bench& b, const char* n) -> Read { return [&node = b.Get<IFloat>(n)] { return node.GetValue(); }; },
         [](Bench& b, const char* n) -> Read {
             return [node = ARV_GC_FLOAT(b.Arv(n))] { return arv_gc_float_get_value(node, nullptr); };
         }},
        {"IEnumeration > IntReg", "PixelFormat",
         [](Bench& b, const char* n) -> Read {
             return [&node = b.Get<IEnumeration>(n)] { return double(node.GetIntValue()); };
         },
         [](Bench& b, const char* n) -> Read {
             return [node = ARV_GC_ENUMERATION(b.Arv(n))] {
                 return double(arv_gc_enumeration_get_int_value(node, nullptr));
             };
         }},
        {"IBoolean  Boolean > IntReg", "ReverseX",
         [](Bench& b, const char* n) -> Read { return [&node = b.Get<IBoolean>(n)] { return double(node.GetValue()); }; },
         [](Bench& b, const char* n) -> Read {
             return [node = ARV_GC_BOOLEAN(b.Arv(n))] { return double(arv_gc_boolean_get_value(node, nullptr)); };
         }},
        {"IInteger  IntSwissKnife", "WidthMax",
         [](Bench& b, const char* n) -> Read { return [&node = b.Get<IInteger>(n)] { return double(node.GetValue()); }; },
         [](Bench& b, const char* n) -> Read {
             return [node = ARV_GC_INTEGER(b.Arv(n))] { return double(arv_gc_integer_get_value(node, nullptr)); };
         }},
    };

    constexpr int Calls = 200000;
    // An odd run count gives a single middle value for the median.
    constexpr int Runs = 9;

    double NanosPerCall(const Read& read)
    {
        std::vector<double> runs;
        // Writing every result to a volatile keeps the compiler from dropping the reads as unused.
        volatile double sink = 0;
        for (int run = 0; run < Runs; ++run)
        {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < Calls; ++i)
                sink = sink + read();
            const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
            runs.push_back(elapsed.count() / Calls);
        }
        std::sort(runs.begin(), runs.end());
        // With 9 sorted runs, the median is runs[4].
        return runs[Runs / 2];
    }

    enum class Side { Aravis, Ours, Uncached };
    // Indexed by the Side value and searched by name in main, so its order must match the enum.
    const char* const SideNames[] = {"aravis", "ours", "uncached"};

    // This is what callgrind runs: one Bench, one read closure and calls reads. The value cache is
    // off only for the uncached side, and the Aravis side reads from a Bench whose value cache is
    // on.
    int Loop(int row, Side side, long calls)
    {
        Bench bench(side != Side::Uncached);
        const Row& r = Rows[row];
        const Read read = side == Side::Aravis ? r.theirs(bench, r.node) : r.ours(bench, r.node);
        volatile double sink = 0;
        for (long i = 0; i < calls; ++i)
            sink = sink + read();
        return 0;
    }

    // Instructions of `--loop row side calls` under callgrind; -1 without valgrind.
    long long Instructions(const char* self, int row, Side side, long calls)
    {
        // valgrind writes its summary to standard error, so 2>&1 brings it into the pipe, while
        // the profile itself goes to /dev/null. The executable path is single-quoted for the
        // shell.
        const std::string command = "valgrind --tool=callgrind --callgrind-out-file=/dev/null '" + std::string(self) +
                                    "' --loop " + std::to_string(row) + " " + SideNames[int(side)] + " " +
                                    std::to_string(calls) + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return -1;
        long long refs = -1;
        char line[512];
        // The last line containing refs: wins; its digits are kept and separators dropped, so
        // 1,234,567 becomes 1234567.
        while (std::fgets(line, sizeof line, pipe))
            if (const char* at = std::strstr(line, "refs:"))
            {
                std::string digits;
                for (const char* c = at + 5; *c && *c != '\n'; ++c)
                    if (*c >= '0' && *c <= '9')
                        digits += *c;
                refs = std::stoll(digits);
            }
        // A non-zero exit status from the child run counts as failure and gives -1.
        return pclose(pipe) == 0 ? refs : -1;
    }

    double InstructionsPerCall(const char* self, int row, Side side)
    {
        // Fixed start-up cost appears in both counts and cancels: 5,000,000 instructions at 20000
        // calls and 5,800,000 at 40000 give 800,000 / 20000 = 40 per call. If either count fails,
        // the result is NaN.
        constexpr long Short = 20000, Long = 40000;
        const long long a = Instructions(self, row, side, Short), b = Instructions(self, row, side, Long);
        return a < 0 || b < 0 ? NAN : double(b - a) / double(Long - Short);
    }
}

int main(int argc, char** argv)
{
    // In the child mode, the side's position in SideNames becomes its Side value, and the row
    // index and call count come straight from the arguments.
    if (argc == 5 && std::strcmp(argv[1], "--loop") == 0)
    {
        const auto side = std::find_if(std::begin(SideNames), std::end(SideNames),
                                       [&](const char* name) { return std::strcmp(name, argv[3]) == 0; });
        return Loop(std::atoi(argv[2]), Side(side - std::begin(SideNames)), std::atol(argv[4]));
    }
    // The program's own path, so each callgrind child runs this same binary.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Instruction columns appear only when valgrind --version exits with status 0.
    const bool counted = std::system("valgrind --version >/dev/null 2>&1") == 0;
    std::printf("Cached reads: libtavrin next to Aravis's own (register cache on), and libtavrin with its value cache\n"
                "off; time: median of %d x %d calls%s\n",
                Runs, Calls, counted ? "; instructions: callgrind" : " (no valgrind: no instruction counts)");
    std::printf("%-28s %9s %9s %9s %7s", "feature", "Aravis ns", "ours ns", "off ns", "ours/A");
    if (counted)
        std::printf(" %9s %9s %9s %7s %7s", "Aravis in", "ours in", "off in", "ours/A", "off/A");
    std::printf("\n");
    for (int row = 0; row < int(std::size(Rows)); ++row)
    {
        const Row& r = Rows[row];
        // Each row gets fresh maps: bench serves both the Aravis reads and the cached libtavrin
        // reads, and uncached serves the value-cache-off reads.
        Bench bench, uncached(false);
        const double theirs = NanosPerCall(r.theirs(bench, r.node)), ours = NanosPerCall(r.ours(bench, r.node));
        const double off = NanosPerCall(r.ours(uncached, r.node));
        // The last column divides ours by Aravis, so 2.0 ns against 40.0 ns prints 0.050.
        std::printf("%-28s %9.1f %9.1f %9.1f %7.3f", r.label, theirs, ours, off, ours / theirs);
        if (counted)
        {
            const double a = InstructionsPerCall(self.c_str(), row, Side::Aravis);
            const double o = InstructionsPerCall(self.c_str(), row, Side::Ours);
            const double u = InstructionsPerCall(self.c_str(), row, Side::Uncached);
            std::printf(" %9.0f %9.0f %9.0f %7.3f %7.3f", a, o, u, o / a, u / a);
        }
        std::printf("\n");
        // Flushes each row as soon as it is measured, because each row with counts runs valgrind
        // six times.
        std::fflush(stdout);
    }
    return 0;
}
