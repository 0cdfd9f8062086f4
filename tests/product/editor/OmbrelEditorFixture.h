/*
 * Gives each editor test a new processor with its stored default theme, width and height removed,
 * so editors open at the built-in defaults. open() replaces any earlier editor with one the
 * processor creates.
 */
#pragma once

#include <gtest/gtest.h>

#include "framework/core/settings/FendleSettingsFile.h"
#include "product/editor/OmbrelEditor.h"
#include "product/engine/OmbrelTestProcessor.h"

namespace ombrel::test
{

/** A product processor whose stored default theme and size are cleared, and its editor. */
class OmbrelEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = makeProcessor();
        auto* settings = processor->getSettingsFile();
        for (auto* key : { "defaultTheme", "defaultWidth", "defaultHeight" })
            settings->getPropertiesFile().removeValue (key);
    }

    void TearDown() override
    {
        // Destroyed before the processor that created it.
        editor.reset();
        processor.reset();
    }

    OmbrelEditor& open()
    {
        editor.reset (dynamic_cast<OmbrelEditor*> (processor->createEditor()));
        return *editor;
    }

    std::unique_ptr<OmbrelProcessor> processor;
    std::unique_ptr<OmbrelEditor> editor;
};

} // namespace ombrel::test
