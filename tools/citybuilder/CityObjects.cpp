/*
 * Turns a parsed CityPlan into the JSON tree of the scene's City object. buildCity walks the grid
 * cell by cell, and the helpers make the pieces: placed and group give bare objects, shape adds a
 * mesh and a material, and building, park and streetLamp assemble shapes in coordinates local to
 * their parent. Vectors pass through number, which fixes how they are written. One Scatter serves
 * every park in turn, so changing one park's draws also moves the trees of the parks after it.
 */
#include "CityObjects.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace citybuilder {

namespace {

// Three decimals are millimetres: enough for any placement, and the file stays readable.
Object number(double value) {
    // Whole values become integers, so 28.0 is written as 28 and a tiny negative as 0, not -0.0.
    // The size limit keeps the cast within range.
    const double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == std::floor(rounded) && std::abs(rounded) < 1e9)
        return static_cast<std::int64_t>(rounded);
    return rounded;
}

Object vector3(double x, double y, double z) {
    return Object::array({number(x), number(y), number(z)});
}

// A null scale leaves the key out, as for blocks, parks, trees and lamps, whose children carry the
// sizes.
Object placed(const std::string& name, Object position, Object scale = nullptr) {
    Object transform = {{"position", std::move(position)}};
    if (!scale.is_null()) transform["scale"] = std::move(scale);
    return {{"name", name}, {"transform", std::move(transform)}};
}

// A shape of the engine's primitives painted with one of the scene's materials.
Object shape(const std::string& name, Object position, Object scale, const char* primitive,
             const std::string& material) {
    // The components keep this order, and callers append theirs as the third: the collider of a
    // building, the ScrollUV of the river. A material "Brick" is referred to as "#matBrick".
    Object object = placed(name, std::move(position), std::move(scale));
    object["components"] =
        Object::array({{{"type", "MeshFilter"}, {"fields", {{"primitive", primitive}}}},
                       {{"type", "MeshRenderer"},
                        {"fields", {{"sharedMaterials", Object::array({"#mat" + material})}}}}});
    return object;
}

Object group(const std::string& name, Object children) {
    return {{"name", name}, {"children", std::move(children)}};
}

constexpr double kPavementHeight = 0.12;
// With a 10.5 m side, a quarter building reaches from 0.75 to 11.25 m off the block's centre
// lines, leaving 1.5 m between neighbours. These sizes do not follow blockSize.
constexpr double kQuarterOffset = 6;  // a quarter building's centre from the block's
constexpr double kQuarterSide = 10.5;
constexpr double kWholeSide = 20;
constexpr double kWindowBand = 1.6;  // metres of glass in each band
constexpr double kRoofThickness = 0.6;
constexpr int kMostWindowBands = 3;

// Window bands every 5 m down from 2.5 m under the roof, none lower than 4 m above the
// pavement, at least one, in the building's unit space.
Object windowBands(double height) {
    Object bands = Object::array();
    for (int band = 0; band < kMostWindowBands; ++band) {
        // Height of the band's centre above the pavement. A 34 m building gets bands at 31.5, 26.5
        // and 21.5; a 10 m one gets 7.5 and stops, since 2.5 is below 4.
        const double above = height - 2.5 - 5.0 * band;
        if (band > 0 && above < 4) break;
        // The parent cube is scaled to the building, so its children run from -0.5 to 0.5: 31.5 of
        // 34 m becomes 0.426. Height must not be zero here.
        const double local = std::round((above - height / 2) / height * 1000.0) / 1000.0;
        // Dividing by height undoes the parent's scale, keeping the glass 1.6 m high. The 1.01
        // makes the band stand slightly proud of the walls.
        bands.push_back(shape("Windows", vector3(0, local, 0),
                              vector3(1.01, kWindowBand / height, 1.01), "Cube", "Glass"));
    }
    return bands;
}

// South is negative z and west negative x. A Whole building keeps the zero offset and stands in
// the middle of its block.
Object building(const BuildingPlan& plan) {
    double x = 0, z = 0;
    switch (plan.quarter) {
        case Quarter::SouthWest:
            x = -kQuarterOffset;
            z = -kQuarterOffset;
            break;
        case Quarter::SouthEast:
            x = kQuarterOffset;
            z = -kQuarterOffset;
            break;
        case Quarter::NorthWest:
            x = -kQuarterOffset;
            z = kQuarterOffset;
            break;
        case Quarter::NorthEast:
            x = kQuarterOffset;
            z = kQuarterOffset;
            break;
        case Quarter::Whole:
            break;
    }
    const double side = plan.quarter == Quarter::Whole ? kWholeSide : kQuarterSide;
    const double height = plan.height;
    // A cube is placed by its centre, so it is raised by half its height to rest on the pavement.
    Object object = shape("Building", vector3(x, kPavementHeight + height / 2, z),
                          vector3(side, height, side), "Cube", plan.material);
    object["components"].push_back({{"type", "BoxCollider"}});
    Object parts = windowBands(height);
    // Centred on the top face, so 0.3 m of the 0.6 m roof shows above the walls.
    parts.push_back(shape("Roof", vector3(0, 0.5, 0), vector3(0.92, kRoofThickness / height, 0.92),
                          "Cube", "Roof"));
    object["children"] = std::move(parts);
    return object;
}

Object pavement(double side) {
    return shape("Pavement", vector3(0, kPavementHeight / 2, 0),
                 vector3(side, kPavementHeight, side), "Cube", "Pavement");
}

// A small deterministic generator, so that the same plan always gives the same trees.
class Scatter {
public:
    // Zero would stay zero through every shift and xor, so seed 0 is replaced by 1.
    explicit Scatter(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double next() {  // 0..1
        // The state never becomes 0, so the result lies strictly between 0 and 1. Changing a shift
        // would give every plan new trees.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 4294967296.0;
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t state_;
};

Object tree(Scatter& scatter, double lawnHalf) {
    // Half the trunk's height: the cylinder counts as two units tall at scale 1. At 1.5 the trunk
    // ends at 3 m and the crown spans 2.7 to 5.5, overlapping it.
    const double trunk = scatter.between(1.2, 1.8);
    Object object = placed("Tree", vector3(scatter.between(-lawnHalf, lawnHalf), 0,
                                           scatter.between(-lawnHalf, lawnHalf)));
    object["children"] = Object::array(
        {shape("Trunk", vector3(0, trunk, 0), vector3(0.35, trunk, 0.35), "Cylinder", "Trunk"),
         shape("Crown", vector3(0, 2 * trunk + 1.1, 0), vector3(3, 2.8, 3), "Sphere", "Leaves")});
    return object;
}

Object park(const CityPlan& plan, Scatter& scatter) {
    // Leaves a 2 m rim of pavement on each side. The lawn's top is at 0.13, just above the
    // pavement's 0.12, so the grass shows.
    const double lawn = plan.blockSize - 4;
    Object parts = Object::array(
        {pavement(plan.blockSize), shape("Lawn", vector3(0, 0.07, 0),
                                         vector3(lawn, kPavementHeight, lawn), "Cube", "Grass")});
    // The draw stays below 1, so the cast gives 0 to 2 and a park has one to three trees.
    const int trees = 1 + static_cast<int>(scatter.next() * 3);
    // For a 28 m park the trunks stay within 8.5 m of the centre, so crowns of 1.5 m radius end 2
    // m inside the lawn's edge.
    for (int t = 0; t < trees; ++t) parts.push_back(tree(scatter, lawn / 2 - 3.5));
    return parts;
}

Object streetLamp(double x, double z) {
    // Pole and lamp are measured from the pavement's top: the pole ends at 5 m, inside the lamp's
    // sphere.
    Object object = placed("StreetLamp", vector3(x, kPavementHeight, z));
    object["children"] = Object::array(
        {shape("Pole", vector3(0, 2.5, 0), vector3(0.15, 2.5, 0.15), "Cylinder", "Metal"),
         shape("Lamp", vector3(0, 5.1, 0), vector3(0.5, 0.5, 0.5), "Sphere", "Lamp")});
    return object;
}

// One centre line down the middle of every road, both ways, across the whole grid.
Object roadMarkings(const CityPlan& plan, double centreX, double centreZ, double extent) {
    Object lines = Object::array();
    const int columns = plan.columns(), rows = static_cast<int>(plan.rows.size());
    // Roads also run along the outer edges, so there is one more than there are columns, and cellX
    // is asked for an index one past the last. Cells at x 10 and 50 with pitch 40 give lines at
    // -10, 30 and 70.
    for (int road = 0; road <= columns; ++road)
        lines.push_back(shape("CentreLine",
                              vector3(plan.cellX(road) - plan.pitch / 2, 0.015, centreZ),
                              vector3(0.25, 0.02, extent), "Cube", "Line"));
    // Slightly higher than the lines of the other direction, so that their top faces do not
    // coincide where they cross.
    for (int road = 0; road <= rows; ++road)
        lines.push_back(shape("CentreLine",
                              vector3(centreX, 0.02, plan.cellZ(road) - plan.pitch / 2),
                              vector3(extent, 0.02, 0.25), "Cube", "Line"));
    return lines;
}

}  // namespace

Object buildCity(const CityPlan& plan) {
    const int columns = plan.columns(), rows = static_cast<int>(plan.rows.size());
    const double roadWidth = plan.pitch - plan.blockSize;
    // The longer side sets a square, so on an uneven grid asphalt and lines run past the shorter
    // side.
    const double extent = plan.pitch * std::max(columns, rows) + roadWidth;
    // Middle of the first and last cell centres: origin 10, pitch 40 and two columns give 30.
    const double centreX = plan.originX + plan.pitch * (columns - 1) / 2.0;
    const double centreZ = plan.originZ + plan.pitch * (rows - 1) / 2.0;

    Scatter scatter(plan.seed);
    Object blocks = Object::array(), parks = Object::array(), lamps = Object::array();
    // Puts the lamp 1 m in from both pavement edges, 13 m from the centre of a 28 m cell.
    const double corner = plan.blockSize / 2 - 1;
    // Column by column, which sets both the order of the children and the order in which parks
    // draw from scatter.
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const Cell cell = plan.rows[row][column];
            // An open cell gets no lamp either.
            if (cell == Cell::Open) continue;
            const double x = plan.cellX(column), z = plan.cellZ(row);
            if (cell == Cell::Block) {
                Object parts = Object::array({pavement(plan.blockSize)});
                // at throws for a block cell without an entry, so the plan must list buildings for
                // each one.
                for (const BuildingPlan& b : plan.buildings.at({column, row}))
                    parts.push_back(building(b));
                Object block = placed("Block", vector3(x, 0, z));
                block["children"] = std::move(parts);
                blocks.push_back(std::move(block));
            } else {
                Object square = placed("Park", vector3(x, 0, z));
                square["children"] = park(plan, scatter);
                parks.push_back(std::move(square));
            }
            lamps.push_back(streetLamp(x + corner, z + corner));
        }
    }

    Object city = group("City", Object::array());
    Object& parts = city["children"];
    parts.push_back(shape("Asphalt", vector3(centreX, -0.04, centreZ), vector3(extent, 0.1, extent),
                          "Cube", "Asphalt"));
    parts.push_back(group("RoadMarkings", roadMarkings(plan, centreX, centreZ, extent)));
    parts.push_back(group("Blocks", std::move(blocks)));
    parts.push_back(group("Parks", std::move(parks)));
    parts.push_back(group("StreetLamps", std::move(lamps)));
    // A width of zero means the city has no river.
    if (plan.riverWidth > 0) {
        // The water's top is at 0.05: above the asphalt at 0.01 and the road lines, below the
        // pavement at 0.12.
        Object river = shape("River", vector3(plan.riverX, 0.03, plan.riverZ),
                             vector3(plan.riverWidth, 0.04, plan.riverLength), "Cube", "Water");
        river["components"].push_back(
            {{"type", "ScrollUV"}, {"fields", {{"scrollSpeed_X", 0.01}, {"scrollSpeed_Y", 0.08}}}});
        parts.push_back(std::move(river));
    }
    return city;
}

}  // namespace citybuilder
