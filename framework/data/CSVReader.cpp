/*
 * Walks the text once as a small state machine: characters gather in a cell, cells in a row, and
 * each finished row goes to the callback before the next begins. An empty text calls nothing and
 * returns true.
 */
#include "framework/data/CSVReader.h"

namespace Kestrane {

bool CSVReader::LoadFromString(std::string_view text, const ReadLineDelegate& line_reader) {
  std::string cell;
  std::vector<std::string> row;
  int rowIndex = 0;
  bool inQuotes = false;

  const auto endCell = [&] {
    row.push_back(cell);
    cell.clear();
  };
  const auto endRow = [&] {
    const bool goOn = line_reader(rowIndex, row);
    ++rowIndex;
    row.clear();
    inQuotes = false;
    return goOn;
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool last = i + 1 == text.size();
    switch (c) {
      case '\r':
        break;
      case ',':
        if (inQuotes) {
          cell.push_back(c);
        } else {
          endCell();
          if (last && !endRow()) return false;
        }
        break;
      case '\n':
        if (inQuotes) {
          cell.push_back(c);
        } else {
          endCell();
          if (!endRow()) return false;
        }
        break;
      case '"':
        if (!inQuotes) {
          inQuotes = true;
        } else if (last) {
          inQuotes = false;
          endCell();
          if (!endRow()) return false;
        } else if (text[i + 1] == '"') {
          cell.push_back('"');
          // Steps over the second quote of the pair, so "a""b" reads as a"b.
          ++i;
        } else {
          inQuotes = false;
        }
        break;
      default:
        cell.push_back(c);
        // This ends the row even when a quote was never closed: the text "ab without its closing
        // quote still delivers ab.
        if (last) {
          endCell();
          if (!endRow()) return false;
        }
        break;
    }
  }
  return true;
}

}  // namespace Kestrane
