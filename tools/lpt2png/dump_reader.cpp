#include "tools/lpt2png/dump_reader.h"

#include <utility>

namespace lpt2png {

namespace {

// A band whose trailer is damaged still shows, by its columns, whether it starts a dump.
bool StartsDump(const BandReading& band, const Dump& dump) {
  const int width = dump.paper.width;
  return *band.width != width || (band.columns.size() == static_cast<std::size_t>(width) && TopRowFull(band.columns));
}

}  // namespace

std::optional<Reading> DumpReader::Next() {
  while (ready_.empty() && !ended_) {
    if (skipping_from_) {
      SkipToNextDump();
    } else {
      ReadOn();
    }
  }
  if (ready_.empty()) return std::nullopt;
  Reading next = std::move(ready_.front());
  ready_.pop_front();
  return next;
}

void DumpReader::ReadOn() {
  if (window_.Ahead(1).empty()) {
    Finish(true);
    ended_ = true;
    return;
  }
  BandReading band = ReadBand(window_);
  // A band whose header could be read tells whether it starts a dump, so the dump before it is
  // whole even when this band is damaged.
  if (band.width && (!dump_ || StartsDump(band, *dump_))) {
    Finish(true);
    dump_ = Dump{
        .offset = band.offset, .bands = 0, .paper = {.width = *band.width, .height = 0, .columns = {}}, .whole = true};
  } else if (!band.damage && dump_->bands == MostBands) {
    band.damage = Damage{band.offset, OffsetName(band.offset) + ": a dump of more than " + std::to_string(MostBands) +
                                          " bands, taller than any screen"};
  }
  if (band.damage) {
    ready_.push_back(std::move(*band.damage));
    Finish(false);
    skipping_from_ = band.offset;
    window_.Skip(1);
    return;
  }
  Paper& paper = dump_->paper;
  paper.columns.insert(paper.columns.end(), band.columns.begin(), band.columns.end());
  paper.height += RowsPerBand;
  ++dump_->bands;
  window_.Skip(band.size);
}

void DumpReader::SkipToNextDump() {
  const std::size_t from = *skipping_from_;
  bool found = false;
  while (!found && window_.SkipTo(Esc)) {
    const BandReading band = ReadBand(window_);
    found = !band.damage && TopRowFull(band.columns);
    if (!found) window_.Skip(1);
  }
  const std::size_t to = window_.Offset();
  std::string message = OffsetsName(from, to - 1) + " skipped: ";
  message += found ? "the next dump starts at " + OffsetName(to) : "no dump starts after the damage";
  ready_.push_back(Skipped{.from = from, .to = to, .dump_follows = found, .message = std::move(message)});
  skipping_from_.reset();
  ended_ = !found;
}

void DumpReader::Finish(bool whole) {
  if (dump_ && dump_->bands > 0) {
    dump_->whole = whole;
    ready_.push_back(std::move(*dump_));
  }
  dump_.reset();
}

}  // namespace lpt2png
