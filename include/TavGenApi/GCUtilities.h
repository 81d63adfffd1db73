// GenICam helper functions: environment, URLs, tokens, files and the runtime's folders.
#pragma once

#include "TavGenApi/GCString.h"
#include "TavGenApi/GCTypes.h"

// Source-location texts that the GenICam headers have always published. Their values are
// part of the published interface and kept verbatim.
#define __LINE_STR__ "242"
#define __LOCATION__ "..\\..\\include\\TavGenApi\\GCUtilities(243)"
#define __WARN__ "..\\..\\include\\TavGenApi\\GCUtilities(247) : WARNING : "
#define __ERR__ "..\\..\\include\\TavGenApi\\GCUtilities(248) : ERROR : "
#define __TODO__ "..\\..\\include\\TavGenApi\\GCUtilities(249) : TBD : "

// Node maps may be cached in a temporary file while they are being loaded.
#define USE_TEMP_CACHE_FILE 1

#include <cstddef>

#include "TavGenApi/Container.h"

namespace Tavrin
{
    namespace GenICam
    {
        // The variable's value; empty when it is not set.
        gcstring GetValueOfEnvironmentVariable(const gcstring& VariableName);
        // False (and VariableContent untouched) when the variable is not set.
        bool GetValueOfEnvironmentVariable(const gcstring& VariableName, gcstring& VariableContent);
        bool DoesEnvironmentVariableExist(const gcstring& VariableName);
        // Expands $(NAME) references; with ReplaceBlankBy20 each blank becomes "%20".
        void ReplaceEnvironmentVariables(gcstring& Buffer, bool ReplaceBlankBy20 = false);
        // Backslashes become slashes; characters outside the URL-safe set become %XX.
        gcstring UrlEncode(const gcstring& Input);
        gcstring UrlDecode(const gcstring& Input);
        // Appends the non-empty tokens of str, split at any of the delimiters; returns their
        // number.
        size_t Tokenize(const gcstring& str, gcstring_vector& tokens, const gcstring& delimiters = " ");
        // The names (without folder) of the files matching FileTemplate ("folder/pattern",
        // with * and ? wildcards), sorted.
        void GetFiles(const gcstring& FileTemplate, gcstring_vector& FileNames, bool DirectoriesOnly = false);
        // The path of the shared object or executable that contains pFunction; empty if none.
        gcstring GetModulePathFromFunction(void* pFunction);
        // Folders of the GenICam runtime: the value set, else the environment variable
        // (GENICAM_CACHE_V3_4, GENICAM_LOG_CONFIG_V3_4, GENICAM_CLPROTOCOL); a Tavrin::Exception
        // (GENICAM_ERR_RUN_TIME) when neither is there.
        gcstring GetGenICamCacheFolder();
        gcstring GetGenICamLogConfig();
        gcstring GetGenICamCLProtocolFolder();
        void SetGenICamCacheFolder(const gcstring& path);
        void SetGenICamLogConfig(const gcstring& path);
        void SetGenICamCLProtocolFolder(const gcstring& path);
        // Throws the SDK's out-of-memory error (GENICAM_ERR_BAD_ALLOCATION).
        [[noreturn]] void ThrowBadAlloc();
    }
}
