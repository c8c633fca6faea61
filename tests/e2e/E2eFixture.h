#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/ScratchDir.h"

// What one run of the real binary left behind.
struct BinaryRun {
    int status = -1;
    std::string out;
    std::string err;

    std::vector<std::string> lines() const {
        std::vector<std::string> all;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    }
    // Every line of standard output as JSON.
    std::vector<nlohmann::json> json() const {
        std::vector<nlohmann::json> all;
        for (auto& line : lines()) all.push_back(nlohmann::json::parse(line));
        return all;
    }
};

// A scratch folder per test and a way to run the binary in it.
class E2eTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (scratch_.path() / name).string(); }

    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs `slapduel ARGS` (ARGS as shell words) with `input` on standard input,
    // and `env` (NAME=VALUE shell words) in its environment.
    BinaryRun slap(const std::string& args, const std::string& input = "", const std::string& env = "") const {
        std::string in = write("stdin.txt", input);
        std::string out = path("stdout.txt"), err = path("stderr.txt");
        std::string cmd = (env.empty() ? std::string() : "env " + env + " ") + "'" + SLAP_BINARY + "' " + args + " <'" +
                          in + "' >'" + out + "' 2>'" + err + "'";
        int raw = std::system(cmd.c_str());
        BinaryRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = read(out);
        run.err = read(err);
        return run;
    }

    // Runs a script given as text, with a fixed seed.
    BinaryRun script(const std::string& text, const std::string& extra = "") const {
        return slap("run --seed 7 --script '" + write("script.txt", text) + "' " + extra);
    }

    ScratchDir scratch_{"slap-e2e"};
};
