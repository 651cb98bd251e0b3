#include "tests/support/Scratch.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const test::ScratchHome home;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
