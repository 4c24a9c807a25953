#include "cli/valuation_command.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "cli/input_file.h"
#include "cli/json_input.h"
#include "cli/valuation_json.h"
#include "core/base/file_io.h"
#include "core/valuation/valuation_files.h"

namespace domora::cli {

namespace {

constexpr const char* kValuationUsage =
    "usage: domora-cli valuation catalog OBJEKT.DAT | domora-cli valuation regions DARODO.DAT | "
    "domora-cli valuation create-regions FILE.json OUT.DAT\n";
constexpr const char* kConditionsUsage =
    "usage: domora-cli conditions show dmr_db.dat | domora-cli conditions objects dmr_obj.dat | "
    "domora-cli conditions create FILE.json OUT.DAT\n";

void print(Io& io, const Json& json) {
    io.out << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

// Reads the file and prints what decode makes of it; a damaged file is printed as far as it
// could be read, with a message and the status 2.
int dump(const Args& args, Io& io, const char* command, const char* usage,
         const std::function<bool(std::string_view, Json&)>& decode) {
    if (args.size() != 1) {
        io.err << usage;
        return kExitUsage;
    }
    const std::optional<std::string> file =
        readInputFile(args[0], kValuationFileMaxBytes, command, io.err);
    if (!file)
        return kExitUsage;
    Json json;
    const bool whole = decode(*file, json);
    print(io, json);
    if (!whole) {
        io.err << "domora-cli " << command << ": \"" << args[0]
               << "\" is damaged: the lists that could not be read whole are shown empty\n";
        return kExitUsage;
    }
    return kExitOk;
}

// top > regions > region > prices.
constexpr JsonFormat kRegionsFormat{"a regional price table", "(top)", 4, kValuationFileMaxBytes};
// top > a list of conditions > condition.
constexpr JsonFormat kConditionsFormat{"a conditions file", "(top)", 3, kValuationFileMaxBytes};

// Reads JSON from the first argument, makes the bytes and writes them to the second in one
// step; never a file that its reader would refuse: readsBack(bytes) is the reader's verdict.
int create(const Args& args, Io& io, const char* command, const char* usage,
           const JsonFormat& format,
           const std::function<std::string(const Json&, std::string&)>& encode,
           const std::function<bool(std::string_view)>& readsBack) {
    if (args.size() != 2) {
        io.err << usage;
        return kExitUsage;
    }
    const std::optional<std::string> file =
        readInputFile(args[0], format.maxBytes, command, io.err);
    if (!file)
        return kExitUsage;
    Json json;
    if (const std::string error = parseCheckedJson(*file, format, json); !error.empty()) {
        io.err << "domora-cli " << command << ": \"" << args[0] << "\": " << error << '\n';
        return kExitUsage;
    }
    std::string bytes;
    if (const std::string error = encode(json, bytes); !error.empty()) {
        io.err << "domora-cli " << command << ": " << error << '\n';
        return kExitUsage;
    }
    if (bytes.size() > kValuationFileMaxBytes) {
        io.err << "domora-cli " << command << ": the file would take " << bytes.size()
               << " bytes, more than the " << kValuationFileMaxBytes
               << " that the program reads; nothing written\n";
        return kExitUsage;
    }
    if (!readsBack(bytes)) {
        io.err << "domora-cli " << command
               << ": the program could not read the file back whole; nothing written\n";
        return kExitUsage;
    }
    if (bytes.empty() || !writeFileAtomically(args[1], bytes)) {
        io.err << "domora-cli " << command << ": \"" << args[1] << "\" cannot be written\n";
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

int runValuation(const Args& args, Io& io) {
    const std::string what = args.empty() ? std::string{} : args[0];
    const Args rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    if (what == "catalog")
        return dump(rest, io, "valuation catalog", kValuationUsage,
                    [](std::string_view bytes, Json& json) {
                        const DecodedCatalog d = decodeCatalog(bytes);
                        json = catalogToJson(d.catalog);
                        return !d.damaged;
                    });
    if (what == "regions")
        return dump(rest, io, "valuation regions", kValuationUsage,
                    [](std::string_view bytes, Json& json) {
                        const DecodedRegions d = decodeRegionalPrices(bytes);
                        json = regionsToJson(d.table);
                        return !d.damaged;
                    });
    if (what == "create-regions")
        return create(
            rest, io, "valuation create-regions", kValuationUsage, kRegionsFormat,
            [](const Json& json, std::string& bytes) {
                RegionalPriceTable table;
                std::string error = regionsFromJson(json, table);
                if (error.empty())
                    bytes = encodeRegionalPrices(table);
                return error;
            },
            [](std::string_view bytes) { return !decodeRegionalPrices(bytes).damaged; });
    io.err << kValuationUsage;
    return kExitUsage;
}

int runConditions(const Args& args, Io& io) {
    const std::string what = args.empty() ? std::string{} : args[0];
    const Args rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    if (what == "show")
        return dump(rest, io, "conditions show", kConditionsUsage,
                    [](std::string_view bytes, Json& json) {
                        const DecodedConditions d = decodeConditions(bytes);
                        json = conditionsToJson(d.conditions);
                        return !d.damaged();
                    });
    if (what == "objects")
        return dump(rest, io, "conditions objects", kConditionsUsage,
                    [](std::string_view bytes, Json& json) {
                        const DecodedComparison d = decodeComparisonObjects(bytes);
                        json = comparisonToJson(d.lists);
                        return d.listsInError == 0;
                    });
    if (what == "create")
        return create(
            rest, io, "conditions create", kConditionsUsage, kConditionsFormat,
            [](const Json& json, std::string& bytes) {
                LenderConditions conditions;
                std::string error = conditionsFromJson(json, conditions);
                if (error.empty())
                    bytes = encodeConditions(conditions);
                return error;
            },
            [](std::string_view bytes) { return !decodeConditions(bytes).damaged(); });
    io.err << kConditionsUsage;
    return kExitUsage;
}

} // namespace domora::cli
