/*
 * Shows one voice as a row of three labels and two modulatable number boxes, and ties the boxes to
 * the voice's parameters. setVoiceIndex builds the ID list that both attachVoiceParameters and
 * refreshVoiceFromTree read by position, so the index has to be set before either is called for
 * that voice. Resetting and refreshing go through the boxes, while layoutVoiceRow only places the
 * children.
 */
#include "HarmCtrlUnit2.h"
#include "lookandfeel/KwComponentColours.h"

#include "lookandfeel/KwColourShades.h"

HarmCtrlUnit2::HarmCtrlUnit2()
{
    const auto e90 = palette->getColour (90), e111 = palette->getColour (111), e112 = palette->getColour (112);
    int n = 0;
    for (auto* label : { &voiceLabel, &pitchLabel, &veloLabel })
    {
        addAndMakeVisible (*label);
        kwWearLook (*label, &numbLabelLook.get());
        label->setJustificationType (n++ == 0 ? juce::Justification::centredLeft : juce::Justification::centred);
        kwcolours::set (*label, { { juce::Label::textColourId, e90 },
                                  { juce::Label::backgroundColourId, e112 } });
        label->setOpaque (true);
    }
    voiceLabel.setText ("1", juce::dontSendNotification);
    pitchLabel.setText ("P", juce::dontSendNotification);
    veloLabel.setText ("V", juce::dontSendNotification);

    for (auto* box : { &pitchBox, &veloBox })
    {
        addAndMakeVisible (*box);
        box->useMinMaxNumbBoxLook();
        box->setModNumbBoxAccentColour (e112);
        box->setModNumbBoxBackground (palette->getColour (116));
        box->setModNumbBoxTextColour (kwshade::darken (e111, 0.625f));
        box->setModNumbBoxOutlineColour (kwshade::lighten (e111, 0.33333334f));
        box->setModNumbBoxDepthColour (palette->getColour (119));
    }
    setOpaque (true);
    // Fills parameterIds at once, so the fixed positions used by the other methods exist from
    // construction on.
    setVoiceIndex (0);
}

HarmCtrlUnit2::~HarmCtrlUnit2()
{
    for (auto* label : { &voiceLabel, &pitchLabel, &veloLabel })
        label->setLookAndFeel (nullptr);
}

void HarmCtrlUnit2::setVoiceIndex (int index)
{
    voiceIndex = index;
    const juce::String n (index + 1);
    voiceLabel.setText (n + ":", juce::dontSendNotification);
    parameterIds.clear();
    // The order is a contract: 0 to 4 belong to pitch and 5 to 9 to velocity. For index 2, entry 0
    // is "fx_harm_pshift3" and entry 8 is "fx_harm_vel3_modsrc1".
    for (const juce::String stem : { "fx_harm_pshift", "fx_harm_vel" })
        for (const char* suffix : { "", "_moddep1", "_moddep2", "_modsrc1", "_modsrc2" })
            parameterIds.add (stem + n + suffix);
}

void HarmCtrlUnit2::attachVoiceParameters (juce::AudioProcessorValueTreeState& state)
{
    pitchBox.attachToParameters (state, parameterIds[0]);
    veloBox.attachToParameters (state, parameterIds[5]);
    // A ratio reads in two places ("0.50"), not in the parameter's full precision.
    auto& ratio = veloBox.getNumberBox();
    ratio.textFromValueFunction = [] (double v) { return juce::String (v, 2); };
    // The text already on show was made before the new function was set, so it is formatted again.
    ratio.updateText();
}

void HarmCtrlUnit2::resetVoice()
{
    pitchBox.resetModNumbBoxValue (0.0);
    veloBox.resetModNumbBoxValue (1.0);
}

void HarmCtrlUnit2::refreshVoiceFromTree (const juce::ValueTree& unitTree)
{
    for (int part = 0; part < 5; ++part)
        for (auto* box : { &pitchBox, &veloBox })
        {
            // part runs through value, two depths and two sources; an ID absent from the tree
            // leaves that part of the box as it is.
            const juce::Identifier id (parameterIds[part + (box == &veloBox ? 5 : 0)]);
            if (unitTree.hasProperty (id))
                box->setModNumbBoxValueAt (part, (double) unitTree[id]);
        }
}

void HarmCtrlUnit2::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (112));
}

void HarmCtrlUnit2::layoutVoiceRow()
{
    const int W = getWidth(), H = getHeight();
    // For W 310, n is 21, L 145, R 144 and labelWidth 21: the pitch box covers 43 to 165, the
    // velocity label starts at 167 and its box ends at 309.
    const int n = juce::jmin (W, (int) (0.07f * (float) W));
    voiceLabel.setBounds (juce::jmin (n, 2), 0, n - juce::jmin (n, 2), H);

    const int D = W - n;
    const int R = juce::jmin (D, (int) (0.5f * (float) D));
    const int L = D - R;
    // The left half's width sets both label widths.
    const int labelWidth = (int) (0.15f * (float) L);

    const int a = juce::jmax (L - 2, 0), p = juce::jmin (a, labelWidth);
    pitchLabel.setBounds (n + 1, 0, p, H);
    pitchBox.setBounds (n + 1 + p, 0, a - p, H);

    const int b = juce::jmax (R - 2, 0), v = juce::jmin (b, labelWidth);
    veloLabel.setBounds (n + 1 + L, 0, v, H);
    veloBox.setBounds (n + 1 + L + v, 0, b - v, H);
}
