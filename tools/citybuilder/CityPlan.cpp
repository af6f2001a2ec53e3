/*
 * Parses a JSON plan into a CityPlan, checking entries as it goes and throwing at the first one
 * that fails. readPlan takes the origin and pitch first, then the map, then the buildings, because
 * readBlocks derives its lookup keys from the first two and walks the rows that readMap filled.
 * The small word parsers know neither the file nor the entry, so their callers catch what they
 * throw and raise it again through fail with both.
 */
#include "CityPlan.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace citybuilder {

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what) {
    throw PlanError(file.string() + ": " + what);
}

// Only these exact characters match: a lower-case 'b' is refused like any unknown letter, and
// readMap quotes it in its message.
Cell cellOf(char letter) {
    switch (letter) {
        case 'B':
            return Cell::Block;
        case 'P':
            return Cell::Park;
        case '.':
            return Cell::Open;
        default:
            throw PlanError("");
    }
}

Quarter quarterOf(const std::string& word) {
    static const std::map<std::string, Quarter> kQuarters = {{"sw", Quarter::SouthWest},
                                                             {"se", Quarter::SouthEast},
                                                             {"nw", Quarter::NorthWest},
                                                             {"ne", Quarter::NorthEast},
                                                             {"whole", Quarter::Whole}};
    const auto found = kQuarters.find(word);
    if (found == kQuarters.end()) throw PlanError("");
    return found->second;
}

// "sw 15 Brick": a quarter of the block, a height in whole metres and a material.
BuildingPlan buildingOf(const std::string& text) {
    std::istringstream words(text);
    std::string quarter, material;
    BuildingPlan building;
    if (!(words >> quarter >> building.height >> material) || building.height <= 0)
        throw PlanError("");
    // A fourth word is refused, which also catches a fractional height: in "sw 15.5 Brick" the
    // integer read takes 15, the material becomes ".5" and "Brick" is left over.
    std::string extra;
    if (words >> extra) throw PlanError("");
    building.quarter = quarterOf(quarter);
    building.material = material;
    return building;
}

float number(const json& value, const std::filesystem::path& file, const std::string& field) {
    // A missing field arrives here as null, the default readPlan passes to value(), so it is
    // refused just like a text.
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        fail(file, "\"" + field + "\" must be a number");
    return value.get<float>();
}

void readMap(CityPlan& plan, const json& map, const std::filesystem::path& file) {
    if (!map.is_array() || map.empty()) fail(file, "\"map\" must list the rows, north first");
    // Reading backwards puts the south row at index 0, so that cellZ grows northwards: the map
    // ["BP", ".B"] gives rows[0] = Open, Block and rows[1] = Block, Park.
    for (auto row = map.rbegin(); row != map.rend(); ++row) {
        // An entry that is not a text becomes an empty line and fails the next check. The
        // southernmost row sets the width the others must match.
        const std::string line = row->is_string() ? row->get<std::string>() : "";
        if (line.empty() || (!plan.rows.empty() && line.size() != plan.rows[0].size()))
            fail(file, "every row of \"map\" must be a text of the same length");
        std::vector<Cell> cells;
        for (char letter : line) {
            try {
                cells.push_back(cellOf(letter));
            } catch (const PlanError&) {
                fail(file, std::string("\"map\" has '") + letter +
                               "': cells are B (block), P (park) or . (open ground)");
            }
        }
        plan.rows.push_back(std::move(cells));
    }
}

void readBlocks(CityPlan& plan, const json& blocks, const std::filesystem::path& file) {
    for (int row = 0; row < static_cast<int>(plan.rows.size()); ++row) {
        for (int column = 0; column < plan.columns(); ++column) {
            if (plan.rows[row][column] != Cell::Block) continue;
            // Buildings are looked up by the cell's centre in world units, not by its indices:
            // with origin 0, 0 and pitch 40, column 2 of row 1 is "80,40". Moving the origin or
            // changing the pitch therefore renames the keys the plan must use.
            std::ostringstream key;
            key << plan.cellX(column) << "," << plan.cellZ(row);
            const auto entry = blocks.find(key.str());
            if (entry == blocks.end() || !entry->is_array() || entry->empty())
                fail(file, "the block at " + key.str() + " lists no buildings in \"blocks\"");
            auto& list = plan.buildings[{column, row}];
            for (const json& text : *entry) {
                try {
                    list.push_back(buildingOf(text.is_string() ? text.get<std::string>() : ""));
                } catch (const PlanError&) {
                    fail(file, "\"blocks\"." + key.str() + ": " + text.dump() +
                                   " is not \"QUARTER HEIGHT MATERIAL\" (quarter sw, se, nw, ne "
                                   "or whole)");
                }
            }
        }
    }
    // Each block of the map has found its key and added one entry to plan.buildings by now, so a
    // larger count in the JSON means a key that matched no block, such as one for a park.
    if (plan.buildings.size() != blocks.size())
        fail(file, "\"blocks\" names a cell that is not a block of the map");
}

}  // namespace

CityPlan readPlan(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) fail(file, "cannot be read");
    json document;
    try {
        document = json::parse(in);
    } catch (const json::parse_error& error) {
        fail(file, error.what());
    }
    CityPlan plan;
    const auto pair = [&](const char* field, float& a, float& b) {
        const json& value = document.value(field, json());
        if (!value.is_array() || value.size() != 2)
            fail(file, std::string("\"") + field + "\" must be [x, z]");
        a = number(value[0], file, field);
        b = number(value[1], file, field);
    };
    pair("origin", plan.originX, plan.originZ);
    plan.pitch = number(document.value("pitch", json()), file, "pitch");
    plan.blockSize = number(document.value("blockSize", json()), file, "blockSize");
    // Since blockSize is positive and below pitch, pitch is positive too. A pitch of 40 with
    // blocks of 28 leaves roads 12 wide.
    if (plan.blockSize <= 0 || plan.blockSize >= plan.pitch)
        fail(file, "\"blockSize\" must be above 0 and below \"pitch\", leaving room for roads");
    plan.seed = document.value("seed", 1u);
    readMap(plan, document.value("map", json()), file);
    readBlocks(plan, document.value("blocks", json::object()), file);
    // value() returns a temporary, which this const reference keeps alive to the end of the
    // function. A river that is absent or {} leaves the plan's river fields at 0.
    const json& river = document.value("river", json::object());
    if (!river.empty()) {
        const json centre = river.value("centre", json());
        const json size = river.value("size", json());
        if (!centre.is_array() || centre.size() != 2 || !size.is_array() || size.size() != 2)
            fail(file, "\"river\" needs \"centre\" [x, z] and \"size\" [width, length]");
        plan.riverX = number(centre[0], file, "river.centre");
        plan.riverZ = number(centre[1], file, "river.centre");
        plan.riverWidth = number(size[0], file, "river.size");
        plan.riverLength = number(size[1], file, "river.size");
    }
    return plan;
}

}  // namespace citybuilder
