/*
 * Offers the six running directions as two rows of three joined buttons, leaving selection and
 * modulation to the base class.
 */
#include "SeqDirButton.h"

SeqDirButton::SeqDirButton() : KwModPairSelector ("Seq Dir", false, 0.18f, 0.328f, 0.48f, { 3, 3 })
{
    addButtons ({ ">", "<", "><1", "><2", "R1", "R2" }, "Direction: Sets the running direction");
    using B = juce::Button;
    // Each button is joined wherever it has a neighbour: index 1, upper middle, connects left,
    // right and below.
    const int edges[] = { B::ConnectedOnRight | B::ConnectedOnBottom,
                          B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnBottom,
                          B::ConnectedOnLeft | B::ConnectedOnBottom,
                          B::ConnectedOnRight | B::ConnectedOnTop,
                          B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnTop,
                          B::ConnectedOnLeft | B::ConnectedOnTop };
    // The buttons exist only after addButtons(), so their edges are set here.
    for (int i = 0; i < 6; ++i)
        buttons[i]->setConnectedEdges (edges[i]);
    modPair.setModKnobPairDepthColour (palette->getColour (110));
}
