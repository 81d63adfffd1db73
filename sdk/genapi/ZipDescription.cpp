/*
 * Pulls the first .xml member out of a zip archive held in memory, with libzip opened through
 * dlopen and its functions looked up by name into a table. Library fills that table once per
 * process. XmlFromZip wraps the caller's bytes in a read-only buffer source and opens them as an
 * archive. It then walks the entries in index order and returns the whole text of the first member
 * whose name ends in .xml, ignoring case. Every failure throws a Tavrin exception.
 */
#include "sdk/genapi/internal/ZipDescription.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include <zip.h>

#include "Tavrin/Exception.h"

namespace Tavrin::GenApi::Internal
{
    namespace
    {
        // The libzip functions used here, found in the library once it is loaded.
        struct Zip
        {
            decltype(&zip_error_init) error_init;
            decltype(&zip_error_fini) error_fini;
            decltype(&zip_error_strerror) error_strerror;
            decltype(&zip_source_buffer_create) source_buffer_create;
            decltype(&zip_source_free) source_free;
            decltype(&zip_open_from_source) open_from_source;
            decltype(&zip_discard) discard;
            decltype(&zip_get_num_entries) get_num_entries;
            decltype(&zip_stat_index) stat_index;
            decltype(&zip_fopen_index) fopen_index;
            decltype(&zip_fread) fread;
            decltype(&zip_fclose) fclose;
            decltype(&zip_strerror) strerror;
            decltype(&zip_file_strerror) file_strerror;
        };

        // Casts the symbol to the member's own pointer type; false when the library does not
        // export the name.
        template <class F>
        bool Find(void* library, const char* name, F& function)
        {
            function = reinterpret_cast<F>(dlsym(library, name));
            return function != nullptr;
        }

        bool Load(Zip& zip)
        {
            // Kept loaded for the life of the process.
            void* library = dlopen(TAVRIN_LIBZIP, RTLD_NOW | RTLD_LOCAL);
            // The && chain stops at the first missing symbol, so Load succeeds only when the
            // library opens and every function resolves.
            return library && Find(library, "zip_error_init", zip.error_init) &&
                   Find(library, "zip_error_fini", zip.error_fini) &&
                   Find(library, "zip_error_strerror", zip.error_strerror) &&
                   Find(library, "zip_source_buffer_create", zip.source_buffer_create) &&
                   Find(library, "zip_source_free", zip.source_free) &&
                   Find(library, "zip_open_from_source", zip.open_from_source) &&
                   Find(library, "zip_discard", zip.discard) &&
                   Find(library, "zip_get_num_entries", zip.get_num_entries) &&
                   Find(library, "zip_stat_index", zip.stat_index) &&
                   Find(library, "zip_fopen_index", zip.fopen_index) && Find(library, "zip_fread", zip.fread) &&
                   Find(library, "zip_fclose", zip.fclose) && Find(library, "zip_strerror", zip.strerror) &&
                   Find(library, "zip_file_strerror", zip.file_strerror);
        }

        const Zip& Library()
        {
            static std::once_flag once;
            static Zip zip{};
            static bool loaded = false;
            // call_once runs Load only once, so a failed load is remembered and every later call
            // throws without retrying.
            std::call_once(once, [] { loaded = Load(zip); });
            if (!loaded)
                TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "Reading a zipped description needs libzip (Debian: libzip4), "
                                                   "which cannot be loaded");
            return zip;
        }

        bool EndsWithXml(std::string name)
        {
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            // The parameter is a copy, so lowercasing leaves the caller's name alone: "A.XML"
            // passes, while a bare ".xml" (size 4) fails because a name before the suffix is
            // required.
            return name.size() > 4 && name.ends_with(".xml");
        }
    }

    std::string XmlFromZip(const void* data, size_t size)
    {
        if (!data || size == 0)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "No zip data given");
        const Zip& zip = Library();
        zip_error_t error;
        zip.error_init(&error);
        // With freep 0 libzip does not free data, so the caller's buffer must stay valid until the
        // archive is discarded.
        zip_source_t* source = zip.source_buffer_create(data, size, 0, &error);
        zip_t* archive = source ? zip.open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
        if (!archive)
        {
            const std::string reason = zip.error_strerror(&error);
            zip.error_fini(&error);
            // When opening fails the source is still the caller's to free; once an archive is
            // opened it owns the source.
            if (source)
                zip.source_free(source);
            TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "The zip data is not a valid archive: " + reason);
        }
        zip.error_fini(&error);
        // Discards the archive on every exit after this point, including the throws and the
        // return.
        struct Closer
        {
            const Zip& zip;
            zip_t* archive;
            ~Closer() { zip.discard(archive); }
        } closer{zip, archive};
        // A negative count skips the loop and ends in the no-description throw.
        const zip_int64_t count = zip.get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count; ++i)
        {
            zip_stat_t stat;
            // Entries that cannot be stat'ed, have no valid name or are not .xml are passed over
            // silently.
            if (zip.stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) || !EndsWithXml(stat.name))
                continue;
            // A member of unknown size or over 1 << 30 bytes (1 GiB) throws instead of being
            // skipped.
            if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > (1u << 30))
                TAVRIN_THROW(GENICAM_ERR_RUN_TIME, std::string("The zip member '") + stat.name + "' is too large");
            zip_file_t* file = zip.fopen_index(archive, i, 0);
            if (!file)
                TAVRIN_THROW(GENICAM_ERR_RUN_TIME, std::string("Cannot open the zip member '") + stat.name +
                                                       "': " + zip.strerror(archive));
            std::string xml(stat.size, '\0');
            const zip_int64_t read = zip.fread(file, xml.data(), stat.size);
            // The file's error text is taken before fclose, which releases the file.
            const std::string reason = read < 0 ? zip.file_strerror(file) : "";
            zip.fclose(file);
            // A short read throws too; in that case reason is empty.
            if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
                TAVRIN_THROW(GENICAM_ERR_RUN_TIME,
                             std::string("Cannot read the zip member '") + stat.name + "': " + reason);
            return xml;
        }
        TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "The zip archive holds no .xml description");
    }
}
