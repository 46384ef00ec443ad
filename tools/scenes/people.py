"""The people of the rescue city drawn as the walkers' humanoid figure: the onlookers
standing in idle poses, in varied clothes, the injured lying on the ground. Their
objects, colliders and triggers are the scene's own; this adds only the drawing
(StandingFigure, HumanoidLook), no animator, nothing random."""

SKINS = [[0.92, 0.76, 0.62, 1], [0.78, 0.57, 0.42, 1], [0.55, 0.38, 0.26, 1], [0.36, 0.24, 0.16, 1],
         [0.96, 0.82, 0.7, 1]]
SHIRTS = [[0.75, 0.2, 0.5, 1], [0.2, 0.35, 0.75, 1], [0.85, 0.72, 0.2, 1], [0.2, 0.6, 0.45, 1],
          [0.9, 0.9, 0.88, 1], [0.6, 0.25, 0.2, 1], [0.35, 0.35, 0.4, 1], [0.95, 0.5, 0.15, 1]]
TROUSERS = [[0.15, 0.2, 0.35, 1], [0.2, 0.2, 0.22, 1], [0.45, 0.38, 0.28, 1], [0.3, 0.32, 0.36, 1]]
SHOES = [[0.1, 0.08, 0.07, 1], [0.5, 0.5, 0.52, 1], [0.35, 0.22, 0.12, 1]]
POSES = ["ArmsCrossed", "Point", "HandsOnHips", "Phone", "Stand", "Wave", "HandsOnHips", "ArmsCrossed"]


def dress(audience, injured):
    n = 0
    for group in audience.children:
        for person in group.children:
            person.add("HumanoidLook", skin=SKINS[n % len(SKINS)], shirt=SHIRTS[(n * 3) % len(SHIRTS)],
                       trousers=TROUSERS[(n * 5 + 1) % len(TROUSERS)], shoes=SHOES[n % len(SHOES)])
            # They watch the accident in front of their group.
            person.add("StandingFigure", pose=POSES[n % len(POSES)], lookAt=[0, 1.2, 4])
            n += 1
    for i, person in enumerate(injured):
        person.add("HumanoidLook", skin=SKINS[(i + 2) % len(SKINS)], shirt=[0.75, 0.3, 0.25, 1],
                   trousers=TROUSERS[i % len(TROUSERS)], shoes=SHOES[i % len(SHOES)])
        person.add("StandingFigure", pose="Lying")
