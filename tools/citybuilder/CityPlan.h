#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace citybuilder {

// What a plan file says wrong, with the file and the entry.
class PlanError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Quarter { SouthWest, SouthEast, NorthWest, NorthEast, Whole };

struct BuildingPlan {
    Quarter quarter = Quarter::Whole;
    int height = 0;        // metres
    std::string material;  // the scene's material id without its "mat" prefix: "Brick"
};

enum class Cell { Open, Block, Park };

// The city as content/city/plan.json describes it: a square grid of cells, each a block of
// buildings, a park or open ground, with roads between them and a river over the open ground.
struct CityPlan {
    float originX = 0, originZ = 0;       // centre of the south-west cell
    float pitch = 40;                     // from one cell's centre to the next
    float blockSize = 28;                 // side of a cell's pavement
    unsigned seed = 1;                    // scatters the parks' trees
    std::vector<std::vector<Cell>> rows;  // south row first, west to east
    std::map<std::pair<int, int>, std::vector<BuildingPlan>> buildings;  // by column, row
    float riverX = 0, riverZ = 0, riverWidth = 0, riverLength = 0;

    int columns() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    float cellX(int column) const { return originX + pitch * static_cast<float>(column); }
    float cellZ(int row) const { return originZ + pitch * static_cast<float>(row); }
};

CityPlan readPlan(const std::filesystem::path& file);

}  // namespace citybuilder
