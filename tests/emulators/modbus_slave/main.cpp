// A Modbus RTU slave on libmodbus that plays the absolute encoder for the encoder tool:
// holding registers 2000-2006 (command word and parameters) and input registers
// 1000-1014 (test values 1000-1006, product data 1009-1014).
//
//   modbus-slave <device> [--address N] [--holding a,b,c,d,e,f] [--test r0,...,r6]
//                [--product code,fw,serial,year,month,day] [--no-parameters] [--debug]
//
// It prints "ready" once it listens, and "holding" with registers 2000-2006 after every
// write, so a test sees what the encoder keeps.
#include <modbus/modbus.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr int kHoldingStart = 2000;
constexpr int kHoldingCount = 7;
constexpr int kInputStart = 1000;
constexpr int kInputCount = 15;
constexpr int kProductOffset = 9;

struct Options {
    const char* device = nullptr;
    int address = 1;
    bool parameters = true;
    bool debug = false;
    std::vector<int> holding{0, 1, 0, 0, 0, 0, 0};
    std::vector<int> test{0, 0, 0, 0, 0, 0, 0};
    std::vector<int> product{36, 123, 4321, 2020, 11, 17};
};

std::vector<int> Numbers(const std::string& list) {
    std::vector<int> numbers;
    for (size_t start = 0;;) {
        const size_t comma = list.find(',', start);
        numbers.push_back(std::atoi(list.substr(start, comma - start).c_str()));
        if (comma == std::string::npos) return numbers;
        start = comma + 1;
    }
}

bool Parse(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--address" && hasValue) {
            o->address = std::atoi(argv[++i]);
        } else if (arg == "--holding" && hasValue) {
            const std::vector<int> values = Numbers(argv[++i]);
            for (size_t k = 0; k < values.size() && k + 1 < o->holding.size(); ++k) {
                o->holding[k + 1] = values[k];
            }
        } else if (arg == "--test" && hasValue) {
            o->test = Numbers(argv[++i]);
        } else if (arg == "--product" && hasValue) {
            o->product = Numbers(argv[++i]);
        } else if (arg == "--no-parameters") {
            o->parameters = false;
        } else if (arg == "--debug") {
            o->debug = true;
        } else if (!o->device && arg[0] != '-') {
            o->device = argv[i];
        } else {
            return false;
        }
    }
    return o->device != nullptr;
}

modbus_mapping_t* MakeMapping(const Options& o) {
    modbus_mapping_t* map = modbus_mapping_new_start_address(
        0, 0, 0, 0, kHoldingStart, o.parameters ? kHoldingCount : 0, kInputStart, kInputCount);
    if (!map) return nullptr;
    for (int k = 0; o.parameters && k < kHoldingCount; ++k) {
        map->tab_registers[k] = static_cast<uint16_t>(o.holding[k]);
    }
    for (size_t k = 0; k < o.test.size() && k < static_cast<size_t>(kProductOffset); ++k) {
        map->tab_input_registers[k] = static_cast<uint16_t>(o.test[k]);
    }
    for (size_t k = 0; k < o.product.size() && k + kProductOffset < kInputCount; ++k) {
        map->tab_input_registers[kProductOffset + k] = static_cast<uint16_t>(o.product[k]);
    }
    return map;
}

modbus_t* Connect(const Options& o) {
    modbus_t* ctx = modbus_new_rtu(o.device, 115200, 'N', 8, 1);
    if (!ctx) return nullptr;
    modbus_set_slave(ctx, o.address);
    modbus_set_debug(ctx, o.debug ? 1 : 0);
    if (modbus_connect(ctx) == -1) {
        modbus_free(ctx);
        return nullptr;
    }
    return ctx;
}

void Disconnect(modbus_t* ctx) {
    modbus_close(ctx);
    modbus_free(ctx);
}

void PrintHolding(const modbus_mapping_t* map, const Options& o) {
    if (!o.parameters) return;
    std::printf("holding");
    for (int k = 0; k < kHoldingCount; ++k) std::printf(" %d", map->tab_registers[k]);
    std::printf("\n");
    std::fflush(stdout);
}

bool IsWrite(const uint8_t* request) { return request[1] == 0x06 || request[1] == 0x10; }

// Errors after which the line is gone rather than one frame spoilt.
bool LineLost(int error) { return error == ECONNRESET || error == EIO || error == EBADF; }
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: modbus-slave <device> [--address N] [--holding a,b,c,d,e,f] "
                     "[--test r0,...,r6] [--product c,fw,sn,y,m,d] [--no-parameters] "
                     "[--debug]\n");
        return 2;
    }
    modbus_mapping_t* map = MakeMapping(options);
    modbus_t* ctx = map ? Connect(options) : nullptr;
    if (!ctx) {
        std::fprintf(stderr, "modbus-slave: %s\n", modbus_strerror(errno));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    uint8_t request[MODBUS_RTU_MAX_ADU_LENGTH];
    for (;;) {
        const int rc = modbus_receive(ctx, request);
        if (rc > 0) {
            modbus_reply(ctx, request, rc, map);
            if (IsWrite(request)) PrintHolding(map, options);
        } else if (rc == 0) {
            // A request for another address. libmodbus would take the next frame for that
            // device's answer and swallow it; a fresh context expects a request again.
            Disconnect(ctx);
            ctx = Connect(options);
            if (!ctx) break;
        } else if (LineLost(errno)) {
            break;
        }
    }
    if (ctx) Disconnect(ctx);
    modbus_mapping_free(map);
    return 0;
}
