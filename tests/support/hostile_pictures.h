#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace kreslenie::testing {

// Files a hostile or careless clipboard owner might offer, each small to send and dear to decode
// carelessly, written directly so that making them costs little.

// What a text chunk inflates to: nothing but zeros, which pack a thousandfold, or words.
enum class TText { Zeros, Words };

// A 1 × 1 PNG behind `chunks` zTXt chunks, each of which inflates to `inflated` bytes.
std::string TextChunkPng(int chunks, std::size_t inflated, TText text);

// A 1-bit grey PNG of vertical stripes, interlaced (Adam7): read to the end of its last pass,
// whatever part of it lands.
std::string InterlacedStripesPng(int width, int height);

// An interlaced RGBA PNG of `width` × `height` transparent pixels in a few kilobytes, whose every
// byte is to be inflated before the last pass: seconds of decoding for a large one.
std::string SlowPng(int width, int height);

// An 8-bit RGB PNG each of whose rows is an IDAT chunk of its own, flushed whole; the rows from
// `spoiledFrom` on are bytes that are no deflate data (checksums right): a reader that reads any
// of them fails. Pixel (x, y) is red 40·x, green 3·y, blue 200 (each modulo 256).
std::string RowByRowPng(int width, int height, int spoiledFrom);

// A progressive JPEG of a few bytes whose frame says `width` × `height`.
std::string ProgressiveJpegClaiming(int width, int height);

// A real progressive JPEG of `width` × `height` grey noise, made a band of rows at a time.
std::string ProgressiveJpeg(int width, int height);
// The same of one grey all over: a few kilobytes, whatever its size.
std::string FlatProgressiveJpeg(int width, int height);

// A progressive JPEG with its last scan again `times` times before its end: libjpeg decodes every
// one (a refinement it has had already, which it only warns of) before the first row comes out.
std::string WithLastScanRepeated(const std::string& jpeg, int times);

// A baseline JPEG of `width` × `height` in one colour of cyan, magenta, yellow and black ink
// (255 is full ink), stored inverted behind an Adobe marker, as Photoshop writes CMYK.
std::string InkJpeg(int width, int height, std::array<unsigned char, 4> inks);

// A 24-bit BMP of `width` × `height` black pixels, its rows bottom-up or top-down.
enum class TRowOrder { BottomUp, TopDown };
std::string Bmp(int width, int height, TRowOrder order = TRowOrder::BottomUp);
// An 8-bit run-length BMP of `width` × `height`, each row runs of 255 pixels of black and white in
// turn: about 2 bytes for 255 pixels, all of which a reader must go through to reach the top row.
std::string RunLengthBmp(int width, int height);

}  // namespace kreslenie::testing
