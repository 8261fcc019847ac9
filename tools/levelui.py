"""The in-game interface of every level: the header with the level caption,
the hold-to-drive hint, the success panel with its next button and the failure
panel with its retry button. Laid out on a portrait canvas 1080 units wide."""

from levelkit import rgba
from levelscene import Obj


def rect(obj, anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    obj.add("Engine::RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), anchoredPosition=list(pos),
            sizeDelta=list(size), pivot=list(pivot))
    return obj


def panel(name, colour, anchor_min, anchor_max, pos=(0, 0), size=(0, 0), radius=0.0, active=True, alpha=1.0):
    o = Obj(name, active=active)
    rect(o, anchor_min, anchor_max, pos, size)
    o.add("Engine::Image", color=rgba(colour, alpha), cornerRadius=radius, raycastTarget=False)
    return o


ALIGN = {"center": 4, "left": 3, "right": 5}


def label(name, text, size, colour="#ffffff", anchor=(0.5, 0.5), pos=(0, 0), box=(1000, 120), align="center"):
    o = Obj(name)
    rect(o, anchor, anchor, pos, box)
    o.add("Engine::Text", text=text, fontSize=size, color=rgba(colour), alignment=ALIGN[align], raycastTarget=False)
    return o


def button(name, caption, colour, target, method, pos, size=(520, 160)):
    b = panel(name, colour, (0.5, 0.5), (0.5, 0.5), pos, size, radius=40)
    b.components[-1][1]["raycastTarget"] = True
    b.add("Engine::Button", onClickTarget=target, onClickMethod=method)
    b.child(label("Caption", caption, 64, box=size))
    return b


def in_game_ui(celebration, money_burst, tip_text="Pick up boxes, cash in at the gate"):
    ui = Obj("UI")
    ui.add("Engine::Canvas", referenceWidth=1080)
    ui_ref = ui.ref()

    header = ui.child(panel("Header", "#000000", (0, 1), (1, 1), pos=(0, -110), size=(0, 220), alpha=0.0))
    caption = header.child(panel("Caption Card", "#1d3557", (0.5, 1), (0.5, 1), pos=(0, -95), size=(960, 130),
                                 radius=40, alpha=0.85))
    level_number = caption.child(label("Level Caption", "LEVEL", 54, box=(940, 120)))
    tip = header.child(panel("Tip Card", "#1d3557", (0.5, 1), (0.5, 1), pos=(0, -200), size=(700, 66), radius=33,
                             alpha=0.55))
    head_count = tip.child(label("Tip", tip_text, 36, "#ffffff", box=(680, 60)))

    help_ = ui.child(Obj("Hold Hint"))
    rect(help_, (0.5, 0), (0.5, 0), pos=(0, 380), size=(900, 400))
    help_.child(panel("Finger Ring", "#ffffff", (0.5, 0.5), (0.5, 0.5), pos=(0, 70), size=(170, 170), radius=85,
                      alpha=0.55))
    help_.child(panel("Finger Dot", "#ffffff", (0.5, 0.5), (0.5, 0.5), pos=(0, 70), size=(90, 90), radius=45))
    help_.child(panel("Hint Card", "#1d3557", (0.5, 0.5), (0.5, 0.5), pos=(0, -105), size=(640, 170), radius=50,
                      alpha=0.5))
    help_.child(label("Hold", "HOLD TO DRIVE", 72, anchor=(0.5, 0.5), pos=(0, -75), box=(900, 100)))
    help_.child(label("Release", "let go to stop", 44, "#f1faee", anchor=(0.5, 0.5), pos=(0, -145), box=(900, 70)))

    win = ui.child(panel("Level Complete Panel", "#000000", (0, 0), (1, 1), alpha=0.45, active=False))
    card = win.child(panel("Card", "#ffffff", (0.5, 0.5), (0.5, 0.5), pos=(0, 60), size=(900, 760), radius=60))
    card.child(label("Title", "LEVEL COMPLETE!", 84, "#2a9d8f", pos=(0, 250), box=(880, 130)))
    ball = card.child(label("Delivered", "Every bundle delivered", 46, "#457b9d", pos=(0, 120), box=(860, 80)))
    final = card.child(label("Cheer", "Great driving!", 52, "#e76f51", pos=(0, 30), box=(860, 80)))
    card.child(button("Next Button", "NEXT", "#2a9d8f", ui_ref, "OnNextButtonPress", pos=(0, -200)))

    lose = ui.child(panel("Level Failed Panel", "#000000", (0, 0), (1, 1), alpha=0.45, active=False))
    card = lose.child(panel("Card", "#ffffff", (0.5, 0.5), (0.5, 0.5), pos=(0, 60), size=(900, 700), radius=60))
    card.child(label("Title", "CRASHED!", 96, "#e63946", pos=(0, 220), box=(880, 140)))
    fail = card.child(label("Advice", "Let go before the crossing cars", 44, "#457b9d", pos=(0, 90), box=(860, 80)))
    card.child(button("Retry Button", "RETRY", "#e63946", ui_ref, "OnRetryButtonPress", pos=(0, -170)))

    ui.add("InGameUI", levelCompletePanel=win.ref(), levelFailedPanel=lose.ref(),
           levelCompletedParticle=celebration, moneyParticle=money_burst, header=header.ref(), help=help_.ref(),
           levelNumber=level_number.ref("Text"), headCount=head_count.ref("Text"), ballScore=ball.ref("Text"),
           finalBalScore=final.ref("Text"), failText=fail.ref("Text"))
    return ui
