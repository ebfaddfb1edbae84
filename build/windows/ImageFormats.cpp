// JUCE's two picture formats for the cross build, as far as the plug-in needs them: PNG is read, and that is all.

#include <juce_graphics/juce_graphics.h>

#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_THREAD_LOCALS
#include <stb_image.h>

namespace juce
{
PNGImageFormat::PNGImageFormat() = default;
PNGImageFormat::~PNGImageFormat() = default;

String PNGImageFormat::getFormatName()
{
    return "PNG";
}

bool PNGImageFormat::usesFileExtension (const File& file)
{
    return file.hasFileExtension ("png");
}

bool PNGImageFormat::canUnderstand (InputStream& stream)
{
    // The first four bytes of the PNG signature. They are compared unsigned because the top bit is
    // set. The read moves the stream on, so a caller must rewind it before decoding.
    constexpr auto signature = 0x89504e47u;
    return static_cast<uint32> (stream.readIntBigEndian()) == signature;
}

Image PNGImageFormat::decodeImage (InputStream& stream)
{
    MemoryBlock file;
    stream.readIntoMemoryBlock (file);

    auto width = 0, height = 0;
    // Four channels are requested whatever the file holds, so the loop below can rely on four
    // bytes per pixel; a picture without alpha comes out opaque. The decoder's memory must go back
    // through its own function.
    const std::unique_ptr<stbi_uc, void (*) (void*)> decoded (
        stbi_load_from_memory (static_cast<const stbi_uc*> (file.getData()), static_cast<int> (file.getSize()), &width,
                               &height, nullptr, STBI_rgb_alpha),
        stbi_image_free);

    // An invalid image is how the caller learns that decoding failed.
    if (decoded == nullptr)
        return {};

    // The pixels needn't be cleared first, since the loop writes each one.
    Image image (Image::ARGB, width, height, false);
    const Image::BitmapData pixels (image, Image::BitmapData::writeOnly);
    const auto* rgba = decoded.get();

    // The decoder packs its rows without gaps, so one pointer runs through them all. JUCE keeps
    // ARGB premultiplied and setPixelColour() converts: red 255 at alpha 128 is stored as about
    // 128.
    for (auto y = 0; y < height; ++y)
        for (auto x = 0; x < width; ++x, rgba += STBI_rgb_alpha)
            pixels.setPixelColour (x, y, Colour::fromRGBA (rgba[0], rgba[1], rgba[2], rgba[3]));

    return image;
}

bool PNGImageFormat::writeImageToStream (const Image&, OutputStream&)
{
    return false;
}

// clang-format off
JPEGImageFormat::JPEGImageFormat() : quality (-1.0f) {}
// JUCE's list of formats refers to this class, so it has to be defined, but it claims no file and
// no stream.
JPEGImageFormat::~JPEGImageFormat() = default;
String JPEGImageFormat::getFormatName() { return "JPEG"; }
bool JPEGImageFormat::usesFileExtension (const File&) { return false; }
bool JPEGImageFormat::canUnderstand (InputStream&) { return false; }
Image JPEGImageFormat::decodeImage (InputStream&) { return {}; }
bool JPEGImageFormat::writeImageToStream (const Image&, OutputStream&) { return false; }
// clang-format on
} // namespace juce
