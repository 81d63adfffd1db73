// Device descriptions come as plain XML or zipped; this reads the zipped kind.
#pragma once

#include <cstddef>
#include <string>

namespace Tavrin::GenApi::Internal
{
    // The description inside a zip archive: its first .xml member. libzip (and the cryptography
    // library it brings) is loaded on the first call, not with the SDK: most programs never see
    // a zipped description.
    std::string XmlFromZip(const void* data, size_t size);
}
