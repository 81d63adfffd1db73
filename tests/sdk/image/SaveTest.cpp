/*
 * Saves generated images in each file format through Image::Save and reads the files back with
 * that format's own library, or byte by byte, to check headers, layout, options and pixel values.
 * Gradient and Smooth make the test images, Bytes and the Read helpers give the two sides of each
 * comparison, and Psnr8 scores lossy formats. The Save fixture gives every test a fresh temporary
 * directory, and FileCount checks that failed saves leave nothing behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <openjpeg.h>
#include <png.h>
#include <tiffio.h>
#include <turbojpeg.h>

#include "Tavrin/Image.h"
#include "../TestSupport.h"

using namespace Tavrin;
using TavrinTest::CodeOf;
namespace fs = std::filesystem;

namespace
{
    std::vector<uint8_t> ReadFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    ImagePtr Gradient(size_t width, size_t height, PixelFormatEnums format)
    {
        auto image = Image::Create(width, height, 0, 0, format, nullptr);
        // 16 bits per channel marks a 16-bit container; every other format, packed ones included,
        // is filled byte by byte.
        const bool wide = image->GetBitsPerPixel() == 16 * image->GetNumChannels();
        const size_t count = image->GetImageSize() / (wide ? 2 : 1);
        for (size_t i = 0; i < count; ++i)
        {
            if (wide)
                static_cast<uint16_t*>(image->GetData())[i] = uint16_t(i * 997 % 65536);
            else
                static_cast<uint8_t*>(image->GetData())[i] = uint8_t((i * 7 + i / width) % 256);
        }
        return image;
    }

    // Slowly varying values, for lossy formats.
    ImagePtr Smooth(size_t width, size_t height, PixelFormatEnums format)
    {
        auto image = Image::Create(width, height, 0, 0, format, nullptr);
        const size_t channels = image->GetNumChannels();
        auto* data = static_cast<uint8_t*>(image->GetData());
        for (size_t y = 0; y < height; ++y)
            for (size_t x = 0; x < width; ++x)
                for (size_t c = 0; c < channels; ++c)
                    data[(y * width + x) * channels + c] = uint8_t(40 + 3 * x + 2 * y + 20 * c);
        return image;
    }

    std::vector<uint8_t> Bytes(const ImagePtr& image)
    {
        const auto* data = static_cast<const uint8_t*>(image->GetData());
        // The raw buffer, packing included, as written to or compared with a file.
        return std::vector<uint8_t>(data, data + image->GetImageSize());
    }

    struct Decoded
    {
        int width = 0, height = 0, channels = 0, depth = 0;
        std::vector<uint8_t> bytes;   // host order for 16-bit
    };

    Decoded ReadPng(const fs::path& path, int* interlace = nullptr)
    {
        Decoded out;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_read_info(png, info);
        out.width = int(png_get_image_width(png, info));
        out.height = int(png_get_image_height(png, info));
        out.depth = png_get_bit_depth(png, info);
        out.channels = png_get_channels(png, info);
        if (interlace)
            *interlace = png_get_interlace_type(png, info);
        // png_set_swap turns PNG's big-endian 16-bit samples into little-endian byte order.
        if (out.depth == 16)
            png_set_swap(png);
        // For an interlaced file every row is read once per pass, and the passes combine into the
        // full image in out.bytes.
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        const size_t rowBytes = png_get_rowbytes(png, info);
        out.bytes.resize(rowBytes * out.height);
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < out.height; ++y)
                png_read_row(png, out.bytes.data() + y * rowBytes, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return out;
    }

    double Psnr8(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        double sum = 0;
        for (size_t i = 0; i < a.size(); ++i)
            sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
        // Mean squared error over all samples; identical vectors score 99 to avoid dividing by
        // zero.
        return sum == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * a.size() / sum);
    }
}

class Save : public ::testing::Test
{
protected:
    // Builds a path inside the test's own temporary directory.
    std::string File(const std::string& name) const { return (m_dir.Path() / name).string(); }
    // Files left in the directory: a failed or finished save must leave no temporaries.
    size_t FileCount() const { return size_t(std::distance(fs::directory_iterator(m_dir.Path()), {})); }

    // A fresh directory for each test, so file names can repeat across tests.
    TavrinTest::TemporaryDirectory m_dir{"tavrin-save"};
};

TEST_F(Save, NetpbmBinaryAndAscii)
{
    auto mono = Gradient(5, 3, PixelFormat_Mono8);
    PGMOption pgm;
    mono->Save(File("b.pgm").c_str(), pgm);
    auto bytes = ReadFile(File("b.pgm"));
    // Binary PGM: magic P5, then width, height and maximum value, each line ended by a newline,
    // then the raw samples.
    const std::string header = "P5\n5 3\n255\n";
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + header.size()), header);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + header.size(), bytes.end()), Bytes(mono));

    // With binaryFile false the file is P2, with samples written as decimal text.
    pgm.binaryFile = false;
    mono->Save(File("a.pgm").c_str(), pgm);
    const auto ascii = ReadFile(File("a.pgm"));
    std::istringstream text(std::string(ascii.begin(), ascii.end()));
    std::string magic;
    int width, height, maxValue;
    text >> magic >> width >> height >> maxValue;
    EXPECT_EQ(magic, "P2");
    for (uint8_t expected : Bytes(mono))
    {
        int value;
        text >> value;
        EXPECT_EQ(value, expected);
    }

    // 12-bit data keeps its values under a maximum of 4095, big-endian.
    const std::vector<uint16_t> twelve{0x0abc, 0x0fff};
    auto wide = Image::Create(2, 1, 0, 0, PixelFormat_Mono12, const_cast<uint16_t*>(twelve.data()));
    // With no option, the .pgm extension picks the format.
    wide->Save(File("w.pgm").c_str());
    bytes = ReadFile(File("w.pgm"));
    // The first 11 characters run up to the maximum of 4095 for 12-bit data.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 11), "P5\n2 1\n4095");
    // The last four bytes are the two samples, high byte first.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{0x0a, 0xbc, 0x0f, 0xff}));

    auto rgb = Gradient(4, 2, PixelFormat_BGR8);
    PPMOption ppm;
    rgb->Save(File("c.ppm").c_str(), ppm);
    bytes = ReadFile(File("c.ppm"));
    // An 11-byte header followed by 4 times 2 times 3 = 24 sample bytes.
    ASSERT_EQ(bytes.size(), 11 + 24u);
    // Byte 2 of the BGR source is the first pixel's red.
    EXPECT_EQ(bytes[11], Bytes(rgb)[2]) << "PPM stores red first";
    // Four saves give four files and nothing else.
    EXPECT_EQ(FileCount(), 4u);
}

TEST_F(Save, BmpGreyColourAndIndexed)
{
    auto mono = Gradient(5, 3, PixelFormat_Mono8);
    mono->Save(File("m.bmp").c_str());
    auto bytes = ReadFile(File("m.bmp"));
    // Offset 28 of a BMP file is the bits-per-pixel field of the info header.
    EXPECT_EQ(bytes[28], 8);   // bits per pixel
    // Bytes 10 and 11 hold the low half of the pixel data offset, little-endian.
    const size_t offset = bytes[10] | bytes[11] << 8;
    // Bottom-up rows of 8 bytes (5 padded to 4-byte multiples).
    EXPECT_EQ(bytes[offset + 2 * 8 + 3], Bytes(mono)[3]);

    auto rgb = Gradient(3, 2, PixelFormat_RGB8);
    // BMP names the format explicitly.
    rgb->Save(File("c.bmp").c_str(), BMP);
    bytes = ReadFile(File("c.bmp"));
    EXPECT_EQ(bytes[28], 24);
    // A 3-pixel row of 9 bytes is padded to 12, so 54 header bytes plus one stored row reach the
    // image's first row, whose first byte is the blue of pixel 0, byte 2 of the RGB source.
    EXPECT_EQ(bytes[54 + 12 + 0], Bytes(rgb)[2]) << "BMP stores blue first, last row first";

    BMPOption indexed;
    // Quantises the colour image to an 8-bit palette image.
    indexed.indexedColor_8bit = true;
    const std::vector<uint8_t> red{255, 0, 0};
    Image::Create(1, 1, 0, 0, PixelFormat_RGB8, const_cast<uint8_t*>(red.data()))->Save(File("i.bmp").c_str(), indexed);
    bytes = ReadFile(File("i.bmp"));
    EXPECT_EQ(bytes[28], 8);
    // Reads the single pixel's palette index at the start of the pixel data.
    const size_t index = bytes[bytes[10] | bytes[11] << 8];
    // Palette entries are 4 bytes (blue, green, red, reserved) starting after the 54 header bytes,
    // so byte 2 of an entry is red.
    EXPECT_EQ(bytes[54 + index * 4 + 2], 255) << "palette entry of the pixel is red";
    EXPECT_EQ(bytes[54 + index * 4 + 1], 0);
}

TEST_F(Save, PngLosslessWithOptions)
{
    struct Case { PixelFormatEnums format; bool interlaced; unsigned level; int channels, depth; };
    const Case cases[] = {{PixelFormat_Mono8, false, 6, 1, 8}, {PixelFormat_Mono8, true, 9, 1, 8},
                          {PixelFormat_RGB8, true, 1, 3, 8},   {PixelFormat_Mono16, false, 0, 1, 16},
                          {PixelFormat_RGBa8, false, 6, 4, 8}, {PixelFormat_RGB16, true, 6, 3, 16}};
    for (const auto& c : cases)
    {
        // The odd 17 by 9 size gives rows that do not align, and the cases cover interlacing,
        // compression levels, grey, RGB, RGBa and 16-bit depth.
        auto image = Gradient(17, 9, c.format);
        PNGOption option;
        option.interlaced = c.interlaced;
        option.compressionLevel = c.level;
        image->Save(File("x.jpg").c_str(), option);   // the record, not the extension, decides
        int interlace = -1;
        const auto decoded = ReadPng(File("x.jpg"), &interlace);
        // Adam7 when interlacing was asked for, no interlacing otherwise.
        EXPECT_EQ(interlace, c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE);
        EXPECT_EQ(decoded.channels, c.channels);
        EXPECT_EQ(decoded.depth, c.depth);
        // PNG is lossless, so the decoded bytes must equal the source buffer.
        EXPECT_EQ(decoded.bytes, Bytes(image)) << image->GetPixelFormatName();
    }
    // Compression level shows in the size.
    auto noisy = Gradient(64, 64, PixelFormat_Mono8);
    PNGOption stored, best;
    stored.compressionLevel = 0;
    best.compressionLevel = 9;
    noisy->Save(File("0.png").c_str(), stored);
    noisy->Save(File("9.png").c_str(), best);
    // Level 0 stores the data uncompressed, so it must be larger than level 9 on the same image.
    EXPECT_GT(fs::file_size(File("0.png")), fs::file_size(File("9.png")));
}

TEST_F(Save, PngOfTwelveBitDataFillsSixteenBits)
{
    const std::vector<uint16_t> twelve{0x0abc, 0x0001};
    Image::Create(2, 1, 0, 0, PixelFormat_Mono12, const_cast<uint16_t*>(twelve.data()))->Save(File("t.png").c_str());
    const auto decoded = ReadPng(File("t.png"));
    const auto* values = reinterpret_cast<const uint16_t*>(decoded.bytes.data());
    // Mono12 is shifted up 4 bits to fill 16, so 0x0abc becomes 0xabc0 and 1 becomes 0x10.
    EXPECT_EQ(values[0], 0xabc0);
    EXPECT_EQ(values[1], 0x0010);
}

TEST_F(Save, JpegQualityProgressiveAndSixteenBitScaling)
{
    auto image = Smooth(64, 48, PixelFormat_RGB8);
    // One TurboJPEG decompressor is shared by every decode and freed with tjDestroy.
    std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
    auto decode = [&](const std::string& name, int pixelFormat, int channels) {
        auto bytes = ReadFile(name);
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        // The header is read first to get the width and height that size the output.
        EXPECT_EQ(tjDecompressHeader3(decoder.get(), bytes.data(), bytes.size(), &width, &height, &subsampling, &colourspace), 0);
        std::vector<uint8_t> pixels(size_t(width) * height * channels);
        // A pitch of 0 means rows packed at width times channels.
        EXPECT_EQ(tjDecompress2(decoder.get(), bytes.data(), bytes.size(), pixels.data(), width, 0, height, pixelFormat, 0), 0);
        return pixels;
    };
    // Looks for a 0xFF byte followed by the marker byte anywhere in the file.
    auto hasMarker = [](const std::vector<uint8_t>& bytes, uint8_t marker) {
        for (size_t i = 0; i + 1 < bytes.size(); ++i)
            if (bytes[i] == 0xff && bytes[i + 1] == marker)
                return true;
        return false;
    };

    JPEGOption low, high, progressive;
    low.quality = 10;
    high.quality = 95;
    progressive.progressive = true;
    image->Save(File("low.jpg").c_str(), low);
    image->Save(File("high.jpg").c_str(), high);
    image->Save(File("prog.jpg").c_str(), progressive);
    // Lower quality must give a smaller file and a worse PSNR against the source.
    EXPECT_LT(fs::file_size(File("low.jpg")), fs::file_size(File("high.jpg")));
    EXPECT_GT(Psnr8(decode(File("high.jpg"), TJPF_RGB, 3), Bytes(image)),
              Psnr8(decode(File("low.jpg"), TJPF_RGB, 3), Bytes(image)));
    // 0xC2 is the start-of-frame marker of progressive JPEG; the baseline file must lack it.
    EXPECT_TRUE(hasMarker(ReadFile(File("prog.jpg")), 0xc2)) << "progressive start-of-frame";
    EXPECT_FALSE(hasMarker(ReadFile(File("high.jpg")), 0xc2));

    // 16-bit data is scaled to 8 bits, not clipped: half of full scale stays mid-grey.
    const std::vector<uint16_t> half(64, 0x8000);
    Image::Create(8, 8, 0, 0, PixelFormat_Mono16, const_cast<uint16_t*>(half.data()))->Save(File("half.jpg").c_str());
    // Sample 27 lies inside the 8 by 8 image; 0x8000 scaled to 8 bits is 128, within one level.
    EXPECT_NEAR(decode(File("half.jpg"), TJPF_GRAY, 1)[27], 128, 1);
}

TEST_F(Save, TiffCompressionMethods)
{
    struct Case { TIFFOption::CompressionMethod method; uint16_t tag; PixelFormatEnums format; bool lossless; };
    const Case cases[] = {
        {TIFFOption::NONE, COMPRESSION_NONE, PixelFormat_Mono8, true},
        {TIFFOption::PACKBITS, COMPRESSION_PACKBITS, PixelFormat_RGB8, true},
        {TIFFOption::DEFLATE, COMPRESSION_DEFLATE, PixelFormat_Mono16, true},
        {TIFFOption::ADOBE_DEFLATE, COMPRESSION_ADOBE_DEFLATE, PixelFormat_RGB8, true},
        {TIFFOption::LZW, COMPRESSION_LZW, PixelFormat_RGBa8, true},
        {TIFFOption::JPEG, COMPRESSION_JPEG, PixelFormat_Mono8, false},
        {TIFFOption::JPEG, COMPRESSION_JPEG, PixelFormat_RGB8, false},
    };
    // Silences libtiff warnings while the files are read.
    TIFFSetWarningHandler(nullptr);
    for (const auto& c : cases)
    {
        // Lossless methods get the gradient for an exact comparison, and JPEG gets the smooth
        // image, scored by PSNR.
        auto image = c.lossless ? Gradient(40, 35, c.format) : Smooth(40, 35, c.format);
        TIFFOption option;
        option.compression = c.method;
        image->Save(File("t.tif").c_str(), option);
        std::unique_ptr<::TIFF, void (*)(::TIFF*)> tiff(TIFFOpen(File("t.tif").c_str(), "r"), TIFFClose);
        ASSERT_TRUE(tiff);
        uint16_t compression = 0;
        // The compression tag in the file must match the method asked for.
        TIFFGetField(tiff.get(), TIFFTAG_COMPRESSION, &compression);
        EXPECT_EQ(compression, c.tag);
        if (c.method == TIFFOption::JPEG && image->GetNumChannels() == 3)
            TIFFSetField(tiff.get(), TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        std::vector<uint8_t> pixels;
        std::vector<uint8_t> row(TIFFScanlineSize(tiff.get()));
        for (uint32_t y = 0; y < 35; ++y)
        {
            // TIFFReadScanline returns 1 on success, and each row is appended to rebuild the
            // buffer.
            ASSERT_EQ(TIFFReadScanline(tiff.get(), row.data(), y, 0), 1);
            pixels.insert(pixels.end(), row.begin(), row.end());
        }
        if (c.lossless)
            EXPECT_EQ(pixels, Bytes(image)) << c.method;
        else
            EXPECT_GT(Psnr8(pixels, Bytes(image)), 30.0) << c.method;
    }
}

TEST_F(Save, TiffFaxOnlyForBlackAndWhite)
{
    std::vector<uint8_t> bilevel(16 * 4, 255);
    // Two black pixels on white make a bilevel image that fax compression can take.
    bilevel[5] = bilevel[20] = 0;
    auto image = Image::Create(16, 4, 0, 0, PixelFormat_Mono8, bilevel.data());
    TIFFOption option;
    option.compression = TIFFOption::CCITTFAX4;
    image->Save(File("fax.tif").c_str(), option);
    std::unique_ptr<::TIFF, void (*)(::TIFF*)> tiff(TIFFOpen(File("fax.tif").c_str(), "r"), TIFFClose);
    uint16_t bits = 0;
    TIFFGetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    // The file is written at 1 bit per sample.
    EXPECT_EQ(bits, 1);

    auto grey = Gradient(16, 4, PixelFormat_Mono8);
    // A grey gradient is not bilevel, so Group 4 fax compression is refused.
    EXPECT_EQ(CodeOf([&] { grey->Save(File("grey.tif").c_str(), option); }), TAVRIN_ERR_IM_NOT_SUPPORTED);
    EXPECT_FALSE(fs::exists(File("grey.tif")));
    // Only fax.tif is in the directory.
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(Save, Jpeg2000LosslessAndLossy)
{
    auto decode = [](const std::string& path) {
        // An OpenJPEG decoder for the JP2 container.
        std::unique_ptr<opj_codec_t, void (*)(opj_codec_t*)> codec(opj_create_decompress(OPJ_CODEC_JP2), opj_destroy_codec);
        opj_dparameters_t parameters;
        opj_set_default_decoder_parameters(&parameters);
        opj_setup_decoder(codec.get(), &parameters);
        std::unique_ptr<opj_stream_t, void (*)(opj_stream_t*)> stream(
            opj_stream_create_default_file_stream(path.c_str(), OPJ_TRUE), opj_stream_destroy);
        opj_image_t* raw = nullptr;
        EXPECT_TRUE(opj_read_header(stream.get(), codec.get(), &raw));
        std::unique_ptr<opj_image_t, void (*)(opj_image_t*)> image(raw, opj_image_destroy);
        EXPECT_TRUE(opj_decode(codec.get(), stream.get(), image.get()));
        std::vector<uint8_t> pixels;
        // Interleaves the components pixel by pixel, using component 0's size for all of them,
        // which gives RGB8 byte order.
        for (size_t i = 0; i < size_t(image->comps[0].w) * image->comps[0].h; ++i)
            for (unsigned c = 0; c < image->numcomps; ++c)
                pixels.push_back(uint8_t(image->comps[c].data[i]));
        return pixels;
    };
    auto image = Gradient(32, 16, PixelFormat_RGB8);
    JPG2Option lossless;
    // A quality of 0 asks for lossless coding.
    lossless.quality = 0;
    image->Save(File("l.jp2").c_str(), lossless);
    EXPECT_EQ(decode(File("l.jp2")), Bytes(image));
    JPG2Option lossy;   // the default asks for 16 dB
    image->Save(File("q.jp2").c_str(), lossy);
    // The lossy file needs a PSNR above 14 dB and must be smaller than the lossless one.
    EXPECT_GT(Psnr8(decode(File("q.jp2")), Bytes(image)), 14.0);
    EXPECT_LT(fs::file_size(File("q.jp2")), fs::file_size(File("l.jp2")));
}

TEST_F(Save, RawIsTheImageBuffer)
{
    auto image = Gradient(8, 3, PixelFormat_Mono12p);
    // The .raw extension writes the buffer as-is, packing kept; RAW does the same for any
    // extension.
    image->Save(File("p.raw").c_str());
    EXPECT_EQ(ReadFile(File("p.raw")), Bytes(image));
    image->Save(File("p.data").c_str(), RAW);
    EXPECT_EQ(ReadFile(File("p.data")), Bytes(image));
}

TEST_F(Save, FormatsOutsideTheirDepthAreConvertedExplicitly)
{
    // Packed, Bayer and YUV images all reach a viewable file.
    for (auto format : {PixelFormat_Mono12p, PixelFormat_BayerRG8, PixelFormat_YUV422_8, PixelFormat_BGRa8})
    {
        auto image = Gradient(8, 4, format);
        // Saving as PNG converts these formats to one PNG can hold; only the width is checked.
        image->Save(File("any.png").c_str());
        EXPECT_EQ(ReadPng(File("any.png")).width, 8) << image->GetPixelFormatName();
    }
}

TEST_F(Save, FailuresLeaveNoFile)
{
    auto image = Gradient(8, 8, PixelFormat_Mono8);
    // A directory that does not exist gives an I/O error.
    EXPECT_EQ(CodeOf([&] { image->Save(File("missing/dir/x.png").c_str()); }), TAVRIN_ERR_IO);
    // An unrecognised extension with no format given is an invalid parameter.
    EXPECT_EQ(CodeOf([&] { image->Save(File("x.unknown").c_str()); }), TAVRIN_ERR_INVALID_PARAMETER);
    EXPECT_EQ(CodeOf([&] { image->Save(File("x.jpg").c_str(), JPEG12_C); }), TAVRIN_ERR_IM_NOT_SUPPORTED);
    EXPECT_EQ(CodeOf([&] { image->Save(nullptr); }), TAVRIN_ERR_INVALID_PARAMETER);
    // An image with no buffer cannot be saved.
    EXPECT_EQ(CodeOf([&] { Image::Create()->Save(File("empty.png").c_str()); }), TAVRIN_ERR_INVALID_BUFFER);
    // None of the failures left a file or temporary behind.
    EXPECT_EQ(FileCount(), 0u);

    // A failed save leaves an earlier file of the same name untouched.
    image->Save(File("keep.png").c_str());
    const auto before = ReadFile(File("keep.png"));
    TIFFOption fax;
    fax.compression = TIFFOption::CCITTFAX3;
    // Fax compression of a non-bilevel image fails without touching the existing file.
    EXPECT_EQ(CodeOf([&] { image->Save(File("keep.png").c_str(), fax); }), TAVRIN_ERR_IM_NOT_SUPPORTED);
    EXPECT_EQ(ReadFile(File("keep.png")), before);
    // Only keep.png remains.
    EXPECT_EQ(FileCount(), 1u);
}
