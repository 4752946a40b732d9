#pragma once
// The pictures that node pictures of the map view are assembled from: the status cards of ring
// nodes, the level-centre cards, the node masks (plain and selected), the note and focus marks,
// the done stamp of a completed project, the focus zone's root picture and the status faces.
//
// A node card is a rounded card inset 4 pixels in its 110 x 110 picture. The ring between the
// card and the picture's edge carries the selection frame: "bmask" hides it, "highlitmask" shows
// it. The card's inside stays light so that the grey and black texts drawn on it read well; the
// status colour sits in the card's top band and border.
namespace pictures {

void registerNodePictures();

} // namespace pictures
